// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// A title, a text and one button that closes it; a tap outside does not.
Dialog {
    id: dialog
    property string text
    property string icon
    property string buttonText: qsTr("OK")
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(parent ? parent.width - 32 : 480, 480)
    background: Rectangle { radius: 12; color: SolidTheme.colors.surfaceContainerHigh }
    header: RowLayout {
        spacing: 8
        Icon {
            visible: dialog.icon.length > 0
            name: dialog.icon
            color: SolidTheme.colors.error
            Layout.leftMargin: 24
            Layout.topMargin: 20
        }
        Label {
            objectName: "errorDialogTitle"
            text: dialog.title
            font.pixelSize: 20
            font.bold: true
            color: SolidTheme.colors.surfaceInk
            Layout.fillWidth: true
            Layout.leftMargin: dialog.icon.length > 0 ? 0 : 24
            Layout.topMargin: 20
            wrapMode: Text.Wrap
        }
    }
    contentItem: Label {
        objectName: "errorDialogText"
        text: dialog.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: SolidTheme.colors.surfaceInk
    }
    footer: DialogButtonBox {
        Button {
            objectName: "errorDialogOk"
            text: dialog.buttonText
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Trellis
import Tidings

// The find field and its button, with the example or the error under the field. It stays
// at the top of the Feeds screen while the results and the feeds scroll under it.
RowLayout {
    id: finder
    required property FindFeedsModel model
    property alias field: field
    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        TextField {
            id: field
            objectName: "findField"
            Layout.fillWidth: true
            placeholderText: qsTr("Find feeds")
            Accessible.name: qsTr("Find feeds")
            Accessible.description: finder.model.note
            // Read-only rather than disabled while searching: a disabled field drops the
            // keyboard focus, and the user typing would be left nowhere.
            readOnly: finder.model.searching
            text: finder.model.query
            onTextEdited: finder.model.query = text
            onAccepted: finder.model.find()
            selectByMouse: true
        }
        Text {
            objectName: "findError"
            Layout.fillWidth: true
            // One line is kept free for the note, so that the results do not jump when it goes.
            Layout.minimumHeight: 16
            text: finder.model.note
            textFormat: Text.PlainText
            maximumLineCount: 3
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: 12
            color: finder.model.error.length > 0 ? SolidTheme.colors.error : SolidTheme.colors.surfaceVariantInk
        }
    }
    Button {
        id: findButton
        objectName: "findButton"
        Layout.topMargin: 8
        Layout.alignment: Qt.AlignTop
        enabled: !finder.model.searching
        text: qsTr("Find")
        Accessible.name: text
        implicitWidth: 88
        implicitHeight: 40
        background: Rectangle {
            radius: 20
            color: findButton.enabled ? SolidTheme.colors.primary
                                      : Qt.rgba(SolidTheme.colors.surfaceInk.r, SolidTheme.colors.surfaceInk.g, SolidTheme.colors.surfaceInk.b, 0.12)
            FocusRing { shown: findButton.visualFocus; radius: 22 }
        }
        contentItem: Text {
            text: finder.model.searching ? "" : findButton.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 14
            font.weight: Font.Medium
            color: SolidTheme.colors.primaryInk
        }
        onClicked: finder.model.find()
        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: finder.model.searching
            running: visible
        }
        MarkdownToolTip {
            objectName: "tooltip"
            text: finder.model.findTooltip
            visible: findButton.hovered
        }
    }
}

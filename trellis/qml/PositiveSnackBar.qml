// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Trellis

// The floating message bar of the shell, green for confirmations.
Rectangle {
    id: bar
    objectName: "snackBar"
    readonly property bool shown: SolidSnackBar.shown
    visible: opacity > 0
    opacity: shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 150 } }
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    implicitHeight: Math.max(48, row.implicitHeight + 16)
    radius: 8
    color: SolidSnackBar.positive ? "#c8e6c9" : "#212121"
    readonly property color ink: SolidSnackBar.positive ? "#1b1b1b" : "#e0e0e0"

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 12
        Icon {
            visible: SolidSnackBar.positive
            name: "check_circle_outline"
            size: 18
            color: bar.ink
        }
        Text {
            objectName: "snackText"
            Layout.fillWidth: true
            text: SolidSnackBar.text
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: bar.ink
        }
        Button {
            objectName: "snackAction"
            visible: SolidSnackBar.actionLabel.length > 0
            text: SolidSnackBar.actionLabel
            flat: true
            font.bold: true
            palette.buttonText: bar.ink
            Material.foreground: bar.ink
            onClicked: SolidSnackBar.triggerAction()
        }
    }
}

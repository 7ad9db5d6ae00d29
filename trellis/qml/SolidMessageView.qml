// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// Shows SolidMessenger's message floating at the bottom of the window; a tap anywhere
// outside it hides it.
Popup {
    id: view
    objectName: "floatingMessage"
    parent: Overlay.overlay
    modal: false
    focus: false
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    visible: SolidMessenger.shown
    onClosed: SolidMessenger.hide()
    width: Math.min(parent ? parent.width - 32 : 560, 560)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    padding: 12
    readonly property color tint: SolidMessenger.tone === SolidMessenger.Good ? "#2e7d32"
                                : SolidMessenger.tone === SolidMessenger.Bad ? "#c62828"
                                : SolidTheme.colors.inverseSurface
    background: Rectangle {
        radius: 10
        color: view.tint
        border.width: 1
        border.color: SolidTheme.colors.outlineVariant
        opacity: SolidMessenger.tone === SolidMessenger.Neutral ? 0.95 : 1
    }
    contentItem: RowLayout {
        spacing: 12
        Label {
            objectName: "floatingMessageText"
            Layout.fillWidth: true
            text: SolidMessenger.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.weight: Font.Medium
            color: SolidMessenger.tone === SolidMessenger.Neutral ? SolidTheme.colors.inverseSurfaceInk : "white"
        }
        Button {
            objectName: "floatingMessageOk"
            visible: SolidMessenger.withOk
            text: qsTr("OK")
            flat: true
            onClicked: SolidMessenger.hide()
        }
    }
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// The login screen's Login and Register buttons.
Button {
    id: button
    property color fill: "white"
    property string tooltip
    implicitWidth: Math.max(88, contentItem.implicitWidth + 32)
    implicitHeight: 48
    font.pixelSize: 16
    font.weight: Font.Medium
    font.letterSpacing: 2
    contentItem: Text {
        text: button.text
        font: button.font
        color: "black"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 8
        color: button.down ? Qt.darker(button.fill, 1.1) : button.hovered ? Qt.darker(button.fill, 1.04) : button.fill
        border.width: 1
        border.color: "#9e9e9e"
    }
    MarkdownToolTip {
        text: button.tooltip
        visible: button.hovered && button.tooltip.length > 0
    }
    FocusRing { shown: button.visualFocus; inset: -2 }
}

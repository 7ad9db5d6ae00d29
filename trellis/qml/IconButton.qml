// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// A round icon button with a markdown tooltip.
ToolButton {
    id: button
    property string iconName
    property string tooltip
    property color iconColor: SolidTheme.colors.surfaceVariantInk
    // Screen readers get the tooltip's heading, without its markdown.
    Accessible.name: tooltip.split("\n")[0].replace(/\*/g, "")
    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.TabFocus
    contentItem: Icon {
        name: button.iconName
        color: button.enabled ? button.iconColor : Qt.rgba(button.iconColor.r, button.iconColor.g, button.iconColor.b, 0.38)
    }
    MarkdownToolTip {
        objectName: "tooltip"
        text: button.tooltip
        visible: (button.hovered || button.visualFocus) && button.tooltip.length > 0
    }
    FocusRing {
        shown: button.activeFocus
        inset: 0
        radius: width / 2
    }
}

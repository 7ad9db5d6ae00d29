// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// One destination of the navigation rail or the bottom bar: the icon in its indicator, the
// label under it, the markdown tooltip. Only the selected destination is a Tab stop; the
// arrow keys move between destinations (signalled by moveFocus) and Enter or Space selects.
ItemDelegate {
    id: destination
    required property string title
    required property string iconName
    required property string tooltip
    required property int index
    property bool current: false
    // The rail stacks its destinations (Up and Down move, the tooltip opens to the side);
    // the bottom bar lines them up (Left and Right move, the tooltip opens above).
    property bool stacked: true
    property real indicatorTop: 0
    signal chosen(bool byKeyboard)
    signal moveFocus(int step)

    objectName: (stacked ? "rail_" : "bottom_") + index
    text: title
    Accessible.role: Accessible.PageTab
    Accessible.name: title
    // The focused one stays a Tab stop until it loses the focus: Qt refuses to take that
    // from the item that has it.
    focusPolicy: current || activeFocus ? Qt.TabFocus : Qt.NoFocus
    padding: 0
    background: null
    onClicked: chosen(false)
    Keys.onPressed: event => {
        const back = stacked ? Qt.Key_Up : Qt.Key_Left
        const on = stacked ? Qt.Key_Down : Qt.Key_Right
        if (event.key === back || event.key === on) {
            moveFocus(event.key === on ? 1 : -1)
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            chosen(true)
        } else {
            return
        }
        event.accepted = true
    }

    contentItem: Column {
        topPadding: destination.indicatorTop
        spacing: 4
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 32
            radius: 16
            color: destination.current ? SolidTheme.colors.secondaryContainer
                 : destination.hovered ? SolidTheme.hoverTint : "transparent"
            Icon {
                anchors.centerIn: parent
                name: destination.iconName
                color: destination.current ? SolidTheme.colors.secondaryContainerInk : SolidTheme.colors.surfaceVariantInk
            }
            FocusRing {
                shown: destination.activeFocus
                radius: 18
            }
        }
        Text {
            width: destination.width - 8
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: destination.title
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: destination.current ? Font.Bold : Font.Medium
            color: destination.current ? SolidTheme.colors.surfaceInk : SolidTheme.colors.surfaceVariantInk
        }
    }
    MarkdownToolTip {
        objectName: "tooltip"
        text: destination.tooltip
        visible: destination.hovered
        // Beside the rail, so that it never covers the destinations next to this one.
        x: destination.stacked ? destination.width - 4 : (destination.width - width) / 2
        y: destination.stacked ? (destination.height - height) / 2 : -height - 4
    }
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// The destinations along the bottom of a narrow window, labels always shown.
Rectangle {
    id: bar
    property SolidMenuModel menu: null
    property int selectedIndex: 0
    signal selected(int index, bool byKeyboard)

    implicitHeight: 72
    color: SolidTheme.colors.surfaceContainer

    Row {
        anchors.fill: parent
        Repeater {
            id: destinations
            model: bar.menu
            delegate: NavDestination {
                stacked: false
                current: index === bar.selectedIndex
                width: bar.width / Math.max(1, destinations.count)
                height: bar.height
                indicatorTop: 10
                onChosen: byKeyboard => bar.selected(index, byKeyboard)
                onMoveFocus: step => destinations.itemAt((index + step + destinations.count) % destinations.count)
                                                 .forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }
}

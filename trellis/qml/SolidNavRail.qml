// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// The destinations down the left of a wide window; scrolls when the window is too low.
Flickable {
    id: rail
    property SolidMenuModel menu: null
    property int selectedIndex: 0
    signal selected(int index, bool byKeyboard)

    implicitWidth: 88
    contentHeight: column.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: rail.width
        topPadding: 12
        spacing: 4
        Repeater {
            id: destinations
            model: rail.menu
            delegate: NavDestination {
                current: index === rail.selectedIndex
                width: column.width
                height: 72
                indicatorTop: 4
                onChosen: byKeyboard => rail.selected(index, byKeyboard)
                onMoveFocus: step => {
                    const next = destinations.itemAt((index + step + destinations.count) % destinations.count)
                    next.forceActiveFocus(Qt.TabFocusReason)
                    if (next.y < rail.contentY)
                        rail.contentY = next.y
                    else if (next.y + next.height > rail.contentY + rail.height)
                        rail.contentY = next.y + next.height - rail.height
                }
            }
        }
    }
}

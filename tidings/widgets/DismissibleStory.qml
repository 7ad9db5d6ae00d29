// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Trellis
import Tidings

// A story row that a sideways swipe moves to another place.
SwipeDelegate {
    id: row
    required property int index
    required property string title
    required property string link
    required property string meta
    required property string source
    required property string age
    required property string summary
    required property string picture
    property StoryListModel storyModel

    objectName: "story_" + index
    Accessible.name: title
    Accessible.description: meta
    width: ListView.view ? ListView.view.width : 0
    padding: 0
    highlighted: ListView.isCurrentItem && ListView.view.activeFocus
    // A swipe completes past half the row, or past this distance on a wide row: a slow
    // hand should not have to cross 500 pixels of a wide window.
    readonly property real swipeDistance: Math.min(width / 2, 160)
    property real heldPosition: 0
    swipe.onPositionChanged: if (pressed) heldPosition = swipe.position
    onPressedChanged: {
        if (pressed) {
            heldPosition = 0
            return
        }
        const held = heldPosition
        heldPosition = 0
        // Past half the row the delegate completes the swipe itself.
        if (Math.abs(held) < 0.5 && Math.abs(held) * width >= swipeDistance)
            swipe.open(held > 0 ? SwipeDelegate.Left : SwipeDelegate.Right)
    }
    onClicked: {
        ListView.view.currentIndex = index
        storyModel.open(index)
    }

    component Band: Rectangle {
        property string iconName
        property color ink
        property bool atLeft
        width: row.width
        height: row.height
        Icon {
            name: parent.iconName
            color: parent.ink
            anchors.verticalCenter: parent.verticalCenter
            x: parent.atLeft ? 24 : parent.width - 24 - width
        }
    }

    // Uncovered by a swipe to the right.
    swipe.left: Band {
        objectName: "rightBand"
        atLeft: true
        iconName: row.storyModel.rightIcon
        color: SolidTheme.color(row.storyModel.rightBand)
        ink: SolidTheme.color(row.storyModel.rightInk)
    }
    // Uncovered by a swipe to the left; there is none where that swipe leads nowhere.
    swipe.right: row.storyModel.canSwipeLeft ? leftBand : null
    Component {
        id: leftBand
        Band {
            objectName: "leftBand"
            atLeft: false
            iconName: row.storyModel.leftIcon
            color: SolidTheme.color(row.storyModel.leftBand)
            ink: SolidTheme.color(row.storyModel.leftInk)
        }
    }
    swipe.onCompleted: {
        const right = swipe.position > 0
        const at = index
        swipe.close()
        storyModel.swipe(at, right)
    }

    // The row the keys act on is tinted like a selected item; a hovered one only lightly.
    background: Rectangle {
        color: row.highlighted ? SolidTheme.colors.secondaryContainer
             : row.hovered ? Qt.tint(SolidTheme.colors.surface, SolidTheme.hoverTint) : SolidTheme.colors.surface
        FocusRing {
            inset: 2
            shown: row.highlighted
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: SolidTheme.colors.outlineVariant
        }
    }

    contentItem: StoryTile {
        source: row.source
        age: row.age
        title: row.title
        summary: row.summary
        picture: row.picture
    }
}

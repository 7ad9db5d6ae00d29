// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Trellis
import Tidings

// One place's stories: swipe rows, the keyboard, pull to refresh where asked, the text
// shown when there are none, and the dialog for a story no browser would open.
ListView {
    id: list
    property alias place: stories.place
    property string emptyText: stories.emptyText
    property bool pullToRefresh: false
    property bool pulling: false
    readonly property alias storyModel: stories
    signal pulled()

    // A pull counts once the list is dragged this far past its top and let go.
    readonly property real pullDistance: 72

    clip: true
    boundsBehavior: pullToRefresh ? Flickable.DragOverBounds : Flickable.StopAtBounds
    topMargin: pulling ? 48 : 0
    Behavior on topMargin { NumberAnimation { duration: 150 } }
    keyNavigationEnabled: false
    // One stop in the Tab order; the arrows, j and k move within it.
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Stories")
    currentIndex: -1
    cacheBuffer: 800
    ScrollBar.vertical: ScrollBar {}

    model: StoryListModel {
        id: stories
        onOpenFailed: link => {
            openFailed.active = true
            openFailed.item.link = link
            openFailed.item.open()
        }
    }

    delegate: DismissibleStory {
        storyModel: stories
    }

    footer: Item {
        width: list.width
        height: stories.count === 0 ? empty.implicitHeight : 0
        Text {
            id: empty
            objectName: "emptyText"
            width: parent.width
            visible: stories.count === 0
            padding: 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: list.emptyText
            font.pixelSize: 14
            color: SolidTheme.colors.surfaceVariantInk
        }
    }

    // Tabbed to before any row was chosen: the ring goes round the list.
    FocusRing {
        parent: list
        inset: 2
        shown: list.activeFocus && list.currentIndex < 0
    }

    onDragEnded: {
        if (pullToRefresh && verticalOvershoot < -pullDistance)
            list.pulled()
    }

    BusyIndicator {
        objectName: "pullIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        width: 40
        height: 40
        visible: list.pulling || (list.pullToRefresh && list.dragging && list.verticalOvershoot < -24)
        running: visible
    }

    Keys.onPressed: event => {
        const move = (step) => {
            if (count === 0) return
            currentIndex = Math.max(0, Math.min(count - 1, currentIndex + step))
            positionViewAtIndex(currentIndex, ListView.Contain)
        }
        switch (event.key) {
        case Qt.Key_Down: case Qt.Key_J: move(1); break
        case Qt.Key_Up: case Qt.Key_K: move(-1); break
        case Qt.Key_Return: case Qt.Key_Enter: stories.open(currentIndex); break
        case Qt.Key_Right: case Qt.Key_L: stories.swipe(currentIndex, true); break
        case Qt.Key_Left: case Qt.Key_Delete: stories.swipe(currentIndex, false); break
        default: return
        }
        event.accepted = true
    }
    onCountChanged: if (currentIndex >= count) currentIndex = count - 1

    Loader {
        id: openFailed
        active: false
        sourceComponent: Dialog {
            id: failedDialog
            objectName: "openFailedDialog"
            property string link
            parent: Overlay.overlay
            anchors.centerIn: parent
            width: Math.min(480, (parent ? parent.width : 480) - 32)
            modal: true
            Overlay.modal: Veil {}
            title: qsTr("Could Not Open the Story")
            standardButtons: Dialog.Ok
            Label {
                width: parent.width
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                text: qsTr("No browser would open %1").arg(failedDialog.link)
            }
        }
    }
}

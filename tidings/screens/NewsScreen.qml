// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis
import Tidings

// The merged news of all feeds.
Item {
    id: screen
    objectName: "newsScreen"
    readonly property alias list: stories

    NewsStatus { id: status }

    BusyIndicator {
        objectName: "firstRefreshRing"
        anchors.centerIn: parent
        visible: status.onlyRing
        running: visible
    }

    StoryList {
        id: stories
        anchors.fill: parent
        visible: !status.onlyRing
        focus: true
        place: StoryListModel.News
        pullToRefresh: true
        pulling: status.pulling
        onPulled: status.pullRefresh()
        header: FeedErrorsNote {
            width: ListView.view ? ListView.view.width : 0
            count: status.feedErrorCount
            title: status.feedErrorsTitle
            visible: count > 0
            height: visible ? implicitHeight : 0
            onClicked: Home.showFeeds()
        }
    }

    ProgressBar {
        objectName: "refreshBar"
        anchors.top: parent.top
        width: parent.width
        height: 4
        indeterminate: true
        visible: status.refreshing && !status.onlyRing
    }
}

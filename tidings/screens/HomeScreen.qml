// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis
import Tidings

// The shell configured with the app's destinations, its refresh button and its about
// dialog, plus the keyboard shortcuts that reach across screens.
SolidScaffold {
    id: home
    objectName: "home"
    title: Home.title
    menu: Home.menu
    appBar: Home.appBar
    aboutName: Home.aboutName
    aboutIcon: Home.appIcon
    aboutLegalese: Home.aboutLegalese
    aboutText: Home.aboutText
    licences: Home.licences
    Component.onCompleted: Home.shown()

    Connections {
        target: Home
        function onFeedsWanted() { home.select(Home.feedsIndex) }
    }

    // Named keys, not StandardKey.Refresh: that already holds F5 and Ctrl+R on most desktops,
    // and a key listed twice makes the shortcut ambiguous, so that it never fires.
    Shortcut { sequence: "F5"; onActivated: Home.refresh() }
    Shortcut { sequence: "Ctrl+R"; onActivated: Home.refresh() }
    // Undoes what the message showing offers to undo, and nothing once it has closed. A
    // text field with the focus keeps Ctrl+Z for its own text.
    Shortcut { sequences: [StandardKey.Undo]; onActivated: SolidSnackBar.undo() }
    // Ctrl+F may have to wait for the Feeds screen to be made.
    property bool findWanted: false
    function focusFindIfShown() {
        if (findWanted && currentScreen && currentScreen.focusFind) {
            findWanted = false
            currentScreen.focusFind()
        }
    }
    onCurrentScreenChanged: Qt.callLater(focusFindIfShown)
    Shortcut {
        sequences: [StandardKey.Find]
        onActivated: {
            home.findWanted = true
            home.select(Home.feedsIndex)
            home.focusFindIfShown()
        }
    }
}

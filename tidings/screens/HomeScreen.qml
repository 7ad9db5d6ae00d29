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
    appActions: Home.appActions
    aboutName: Home.aboutName
    aboutIcon: Home.appIcon
    aboutLegalese: Home.aboutLegalese
    aboutText: Home.aboutText
    licences: Home.licences
    onAppActionTriggered: index => { if (index === 0) Home.refresh() }

    Connections {
        target: Home
        function onFeedsWanted() { home.select(4) }
    }

    Shortcut { sequences: [StandardKey.Refresh, "Ctrl+R", "F5"]; onActivated: Home.refresh() }
    Shortcut { sequences: [StandardKey.Undo]; onActivated: Home.undoLastMove() }
    Shortcut {
        sequences: [StandardKey.Find]
        onActivated: {
            home.select(4)
            if (home.currentScreen && home.currentScreen.focusFind)
                home.currentScreen.focusFind()
        }
    }
}

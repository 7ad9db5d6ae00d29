// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Trellis

// The shell every screen lives in: a rail on wide windows, a drawer and bottom bar on
// narrow ones, the app bar with its ordered buttons, the status bar and the message bar.
Page {
    id: scaffold

    // The app's destinations and its own app-bar buttons, both made in C++.
    property SolidMenuModel menu: null
    property SolidAppBarConfig appBar: null
    property string aboutName
    property url aboutIcon
    property string aboutLegalese
    property string aboutText
    property string licences

    readonly property alias model: shell
    readonly property Item currentScreen: body.item
    readonly property bool wide: shell.wide

    function select(index) { shell.select(index) }
    // The dialogs and the drawer are made when first needed: start-up only pays for what shows.
    function openAbout() {
        about.active = true
        about.item.open()
    }
    function openDrawer() {
        drawer.active = true
        drawer.item.open()
    }
    // The profile menu's dialogs, each made anew for every opening.
    function openDialog(loader) {
        loader.active = true
        loader.item.open()
    }
    function openProfileEditor() { openDialog(profileEditor) }
    function openPreferences() { openDialog(preferences) }
    function openPasswordDialog() { openDialog(passwordDialog) }
    function openBackupDialog() { openDialog(backupDialog) }

    SolidScaffoldModel {
        id: shell
        menuCount: scaffold.menu ? scaffold.menu.count : 0
        width: scaffold.width
        appBar: scaffold.appBar
        aboutName: scaffold.aboutName
        onAboutRequested: scaffold.openAbout()
    }
    Component.onCompleted: {
        shell.start()
        SolidProfile.load()
        SolidProfile.refreshLogin()
    }

    background: Rectangle { color: SolidTheme.colors.surface }

    header: ToolBar {
        objectName: "appBar"
        Material.elevation: 0
        Material.background: SolidTheme.colors.surface
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: shell.wide ? 16 : 4
            anchors.rightMargin: 8
            spacing: 4
            IconButton {
                objectName: "menuButton"
                visible: !shell.wide
                iconName: shell.menuIcon
                tooltip: shell.menuTooltip
                onClicked: scaffold.openDrawer()
            }
            Label {
                text: scaffold.title
                font.pixelSize: 20
                font.bold: true
                color: SolidTheme.colors.surfaceInk
                Layout.fillWidth: true
                elide: Label.ElideRight
            }
            Label {
                objectName: "versionLabel"
                visible: shell.wide && shell.appVersion.length > 0
                text: shell.appVersion
                font.pixelSize: 13
                color: SolidTheme.colors.surfaceVariantInk
                Layout.rightMargin: 8
                HoverHandler { id: versionHover }
                MarkdownToolTip {
                    objectName: "tooltip"
                    text: shell.versionTooltip
                    visible: versionHover.hovered
                }
            }
            Repeater {
                model: shell.buttons
                delegate: IconButton {
                    required property int entryId
                    required property string entryName
                    required property string entryIcon
                    required property string entryTooltip
                    objectName: entryName
                    iconName: entryIcon
                    tooltip: entryTooltip
                    onClicked: shell.buttons.trigger(entryId)
                }
            }
            IconButton {
                objectName: "overflowButton"
                visible: shell.showOverflowButton
                iconName: "more_vert"
                onClicked: {
                    overflow.active = true
                    overflow.item.popup()
                }
                Loader {
                    id: overflow
                    active: false
                    sourceComponent: Menu {
                    Repeater {
                        model: shell.overflow
                        delegate: MenuItem {
                            required property int entryId
                            required property string entryName
                            required property string entryLabel
                            objectName: "overflow_" + entryName
                            text: entryLabel
                            onTriggered: shell.overflow.trigger(entryId)
                        }
                    }
                    }
                }
            }
            SolidProfileMenuChip {
                onProfileRequested: scaffold.openProfileEditor()
                onSettingsRequested: scaffold.openPreferences()
                onPasswordRequested: scaffold.openPasswordDialog()
                onBackupRequested: scaffold.openBackupDialog()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: SolidTheme.colors.outlineVariant
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            SolidNavRail {
                objectName: "navRail"
                visible: shell.wide
                Layout.fillHeight: true
                menu: scaffold.menu
                selectedIndex: shell.selectedIndex
                onSelected: (index, byKeyboard) => scaffold.selectFromNavigation(index, byKeyboard)
            }
            // Each destination's screen is made when first shown and then kept, so that a
            // screen keeps what the user left in it (a search, a scroll position) while
            // another is shown.
            StackLayout {
                id: body
                objectName: "body"
                property Item item: null
                Layout.fillWidth: true
                Layout.fillHeight: true
                currentIndex: scaffold.shownIndex
                Repeater {
                    id: screens
                    model: scaffold.menu
                    delegate: Loader {
                        required property int index
                        // The shell's first frame does not wait for the screen inside it.
                        asynchronous: true
                        onLoaded: if (index === scaffold.shownIndex) scaffold.screenShown(this)
                    }
                }
            }
        }
        SolidStatusBar {
            id: statusBar
            objectName: "statusBar"
            Layout.fillWidth: true
            layout: shell.statusBarLayout
        }
        SolidBottomBar {
            objectName: "bottomBar"
            visible: !shell.wide && shell.menuInBottomBar
            Layout.fillWidth: true
            menu: scaffold.menu
            selectedIndex: shell.selectedIndex
            onSelected: (index, byKeyboard) => scaffold.selectFromNavigation(index, byKeyboard)
        }
    }

    // The screen shown, by menu index: start-up selects the first destination and then the
    // remembered one in one go, and only the one that stays selected is made.
    property int shownIndex: -1
    // A destination chosen with the keyboard in the rail or the bottom bar keeps the focus
    // there, so that the arrows go on moving between destinations.
    property bool keepNavigationFocus: false
    function selectFromNavigation(index, byKeyboard) {
        keepNavigationFocus = byKeyboard
        shell.select(index)
        if (index === shownIndex)
            keepNavigationFocus = false
    }
    function showScreen() {
        const index = shell.selectedIndex
        const screen = scaffold.menu ? scaffold.menu.screen(index) : ""
        const loader = screen.toString().length > 0 ? screens.itemAt(index) : null
        shownIndex = loader ? index : -1
        if (!loader) {
            body.item = null
            return
        }
        if (loader.status === Loader.Null)
            loader.setSource(screen, scaffold.menu.properties(index))
        else if (loader.status === Loader.Ready)
            screenShown(loader)
    }
    function screenShown(loader) {
        body.item = loader.item
        if (!keepNavigationFocus)
            loader.forceActiveFocus()
        keepNavigationFocus = false
    }
    Connections {
        target: shell
        function onSelectedIndexChanged() { Qt.callLater(scaffold.showScreen) }
    }
    onMenuChanged: Qt.callLater(showScreen)

    // Ctrl+1 to Ctrl+9 go straight to a destination.
    Repeater {
        model: Math.min(shell.menuCount, 9)
        delegate: Item {
            required property int index
            Shortcut {
                sequence: "Ctrl+" + (index + 1)
                onActivated: shell.select(index)
            }
        }
    }

    Loader {
        id: drawer
        active: false
        sourceComponent: SolidDrawer {
            objectName: "drawer"
            interactive: !shell.wide
            height: scaffold.height
            menu: scaffold.menu
            selectedIndex: shell.selectedIndex
            showMenu: !shell.menuInBottomBar
            appName: scaffold.title
            appIcon: scaffold.aboutIcon
            appVersion: shell.appVersion
            status: statusBar.status
            onSelected: index => { shell.select(index); close() }
            onProfileRequested: { close(); scaffold.openProfileEditor() }
        }
    }
    Connections {
        target: shell
        function onLayoutChanged() { if (shell.wide && drawer.item) drawer.item.close() }
    }

    PositiveSnackBar {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 + (shell.wide ? 0 : 72)
        z: 10
    }

    // Links in markdown take the application palette's colour, read when the text is laid out.
    Binding {
        target: SolidThemeNotifier
        property: "linkColor"
        value: SolidTheme.colors.primary
    }

    Loader {
        id: about
        active: false
        sourceComponent: SolidAboutDialog {
            objectName: "aboutDialog"
            // Made anew for every opening, so that its links follow a theme changed meanwhile.
            onClosed: Qt.callLater(() => { about.active = false })
            parent: Overlay.overlay
            applicationName: scaffold.aboutName
            applicationIcon: scaffold.aboutIcon
            applicationLegalese: scaffold.aboutLegalese
            aboutText: scaffold.aboutText
            licences: scaffold.licences
            version: shell.appVersion.length > 0 ? shell.appVersion : "1.0.0"
        }
    }

    Loader {
        id: profileEditor
        active: false
        sourceComponent: SolidProfileEditor {
            parent: Overlay.overlay
            onClosed: Qt.callLater(() => { profileEditor.active = false })
        }
    }
    Loader {
        id: preferences
        active: false
        sourceComponent: SolidPreferencesDialog {
            parent: Overlay.overlay
            onClosed: Qt.callLater(() => { preferences.active = false })
        }
    }
    Loader {
        id: passwordDialog
        active: false
        sourceComponent: SolidPasswordDialog {
            parent: Overlay.overlay
            onClosed: Qt.callLater(() => { passwordDialog.active = false })
        }
    }
    Loader {
        id: backupDialog
        active: false
        sourceComponent: SolidBackupDialog {
            parent: Overlay.overlay
            onClosed: Qt.callLater(() => { backupDialog.active = false })
        }
    }
}

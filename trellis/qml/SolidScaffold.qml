import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Trellis

// The shell every screen lives in: a rail on wide windows, a drawer and bottom bar on
// narrow ones, the app bar with its ordered buttons, the status bar and the message bar.
Page {
    id: scaffold

    // [{title, icon, tooltip, screen (url), properties (object)}]
    property var menu: []
    // [{icon, tooltip}]; pressing one emits appActionTriggered with its index.
    property var appActions: []
    property string aboutName
    property url aboutIcon
    property string aboutLegalese
    property string aboutText
    property string licences

    readonly property alias model: shell
    readonly property alias currentScreen: body.item
    readonly property bool wide: shell.wide

    signal appActionTriggered(int index)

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

    SolidScaffoldModel {
        id: shell
        menuCount: scaffold.menu.length
        width: scaffold.width
        appActions: scaffold.appActions
    }
    Component.onCompleted: shell.start()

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
                model: shell.appBarButtons
                delegate: IconButton {
                    required property string modelData
                    readonly property int actionIndex: modelData.startsWith("action_") ? Number(modelData.substring(7)) : -1
                    objectName: modelData
                    iconName: modelData === "theme_toggle" ? SolidThemeNotifier.toggleIcon
                            : modelData === "about" ? "info_outline"
                            : (scaffold.appActions[actionIndex] || {}).icon || ""
                    tooltip: modelData === "theme_toggle" ? SolidThemeNotifier.tooltip
                           : modelData === "about" ? "**About " + (scaffold.aboutName || "Application") + "**\n\nTap here to view details about this application including version, copyright, and licensing information."
                           : (scaffold.appActions[actionIndex] || {}).tooltip || ""
                    onClicked: {
                        if (modelData === "theme_toggle")
                            SolidThemeNotifier.toggleTheme()
                        else if (modelData === "about")
                            scaffold.openAbout()
                        else
                            scaffold.appActionTriggered(actionIndex)
                    }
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
                        model: shell.overflowEntries
                        delegate: MenuItem {
                            required property var modelData
                            text: modelData.label
                            onTriggered: {
                                if (modelData.id === "theme_toggle")
                                    SolidThemeNotifier.toggleTheme()
                                else if (modelData.id === "about")
                                    scaffold.openAbout()
                                else if (modelData.id.startsWith("action_"))
                                    scaffold.appActionTriggered(Number(modelData.id.substring(7)))
                            }
                        }
                    }
                    }
                }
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
                onSelected: index => shell.select(index)
            }
            Loader {
                id: body
                objectName: "body"
                Layout.fillWidth: true
                Layout.fillHeight: true
                focus: true
                // The shell's first frame does not wait for the screen inside it.
                asynchronous: true
                onLoaded: body.forceActiveFocus()
            }
        }
        SolidStatusBar {
            objectName: "statusBar"
            Layout.fillWidth: true
            layout: shell.statusBarLayout
            loginLabel: shell.loginLabel
            loginTooltip: shell.loginTooltip
            loggedIn: shell.loggedIn
        }
        SolidBottomBar {
            objectName: "bottomBar"
            visible: !shell.wide && shell.menuInBottomBar
            Layout.fillWidth: true
            menu: scaffold.menu
            selectedIndex: shell.selectedIndex
            onSelected: index => shell.select(index)
        }
    }

    // The screen shown, by menu index: start-up selects the first destination and then the
    // remembered one, and each screen is made once, not once per signal.
    property int shownIndex: -1
    function showScreen() {
        if (shell.selectedIndex === shownIndex)
            return
        shownIndex = shell.selectedIndex
        const item = scaffold.menu[shell.selectedIndex]
        if (item)
            body.setSource(item.screen, item.properties || {})
        else
            body.source = ""
        body.forceActiveFocus()
    }
    Connections {
        target: shell
        function onSelectedIndexChanged() { Qt.callLater(scaffold.showScreen) }
    }
    onMenuChanged: {
        shownIndex = -1
        Qt.callLater(showScreen)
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
            profileName: shell.profileName
            appVersion: shell.appVersion
            onSelected: index => { shell.select(index); close() }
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

    Loader {
        id: about
        active: false
        sourceComponent: SolidAboutDialog {
            objectName: "aboutDialog"
            parent: Overlay.overlay
            applicationName: scaffold.aboutName
            applicationIcon: scaffold.aboutIcon
            applicationLegalese: scaffold.aboutLegalese
            aboutText: scaffold.aboutText
            licences: scaffold.licences
            version: shell.appVersion.length > 0 ? shell.appVersion : "1.0.0"
        }
    }
}

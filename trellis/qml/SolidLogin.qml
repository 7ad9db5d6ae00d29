// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The first screen: log in to a Solid server in the browser, create an account, or go on
// without logging in. It restores a stored session by itself and leaves for `child`, the
// pod set-up, or the key prompt, as its model decides.
Page {
    id: login
    objectName: "login"

    // Given by the app.
    property Component child
    property alias appDirectory: loginModel.appDirectory
    property alias loginTitle: loginModel.title
    property alias defaultServer: loginModel.defaultServer
    property alias oidcClientId: loginModel.oidcClientId
    property alias redirectUris: loginModel.redirectUris
    property alias link: loginModel.link
    property alias skipLoginByDefault: loginModel.skipLoginByDefault
    property url image
    property url logo
    property string loginButtonText: qsTr("Login")
    property string loginTooltip
    property string registerButtonText: qsTr("Register")
    property string registerTooltip
    readonly property alias model: loginModel

    readonly property bool wide: width >= 1175
    readonly property real sideMargin: width >= 750 && width < 1175 ? width * 0.25 : width * 0.05
    readonly property color cardColor: SolidTheme.dark ? "#1e1e1e" : "#ffffff"
    readonly property color inkColor: SolidTheme.dark ? "#ffffff" : "#000000"
    readonly property color hintColor: "#9e9e9e"

    function goTo(component, properties) {
        if (login.StackView.view)
            login.StackView.view.replace(null, component, properties || {})
    }

    SolidLoginModel {
        id: loginModel
        onContinueToChild: login.goTo(login.child)
        onFreshLoginWanted: SolidAuthHandler.handleLogin()
        onSetupWanted: (test, update) => {
            if (login.StackView.view)
                login.StackView.view.push(setupPage, { structureTest: test, update: update })
        }
        onKeyPromptWanted: webId => {
            if (login.StackView.view)
                login.StackView.view.push(keyPage, { webId: webId })
        }
        onPodNotInitialised: podNotInitialised.open()
        onMessageShown: (text, seconds, withOk) => SolidMessenger.show(text, seconds, withOk)
        onMessageHidden: SolidMessenger.hide()
        onSecureStorageError: (body, command, after) => {
            secureStorage.text = body
            secureStorage.command = command
            secureStorage.after = after
            secureStorage.open()
        }
    }
    Component.onCompleted: {
        loginModel.open()
        Qt.callLater(loginModel.startUp)
    }

    Component {
        id: setupPage
        InitialSetupScreen { child: login.child }
    }
    Component {
        id: keyPage
        SecurityKeyPage { child: login.child }
    }

    background: Rectangle { color: SolidTheme.dark ? "#121212" : "#ffffff" }

    // The picture: on the left in a wide window, behind everything in a narrow one.
    Image {
        objectName: "loginImage"
        source: login.image
        fillMode: Image.PreserveAspectCrop
        width: login.wide ? parent.width * 7 / 12 : parent.width
        height: parent.height
        visible: !loginModel.loading
    }

    BusyIndicator {
        objectName: "loginProgress"
        anchors.centerIn: parent
        running: loginModel.loading
        visible: loginModel.loading
    }

    Flickable {
        id: panel
        visible: !loginModel.loading
        x: login.wide ? parent.width * 7 / 12 : 0
        width: login.wide ? parent.width * 5 / 12 : parent.width
        height: parent.height
        contentHeight: card.height + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: card
            x: login.wide ? 24 : login.sideMargin
            y: 24
            width: panel.width - 2 * x
            height: column.implicitHeight + 48
            radius: 15
            color: login.cardColor
            border.width: 1
            border.color: SolidTheme.dark ? "#000000" : "#1f000000"

            ColumnLayout {
                id: column
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 16

                Image {
                    source: login.logo
                    sourceSize.width: 200
                    Layout.preferredWidth: 200
                    Layout.preferredHeight: 200 * (implicitHeight > 0 ? implicitHeight / Math.max(implicitWidth, 1) : 1)
                    fillMode: Image.PreserveAspectFit
                    Layout.alignment: Qt.AlignHCenter
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 1
                    color: SolidTheme.dark ? "#616161" : "#9e9e9e"
                }
                Label {
                    Layout.fillWidth: true
                    text: loginModel.title
                    font.pixelSize: 20
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: login.inkColor
                }

                SolidServerField {
                    id: server
                    objectName: "serverField"
                    Layout.fillWidth: true
                    model: loginModel
                    inkColor: login.inkColor
                    hintColor: login.hintColor
                    listColor: login.cardColor
                    onAccepted: loginModel.performLogin(text)
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 16
                    rowSpacing: 16
                    LoginButton {
                        objectName: "loginButton"
                        Layout.fillWidth: true
                        text: login.loginButtonText
                        fill: "#b2ff59"
                        tooltip: login.loginTooltip
                        focus: true
                        onClicked: loginModel.performLogin(server.text)
                    }
                    LoginButton {
                        objectName: "registerButton"
                        Layout.fillWidth: true
                        text: login.registerButtonText
                        fill: "#ffffff"
                        tooltip: login.registerTooltip
                        onClicked: accountDialog.openFor(loginModel.registerServer(server.text))
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    CheckBox {
                        objectName: "staySignedIn"
                        checked: loginModel.staySignedIn
                        onToggled: loginModel.staySignedIn = checked
                        HoverHandler { id: stayHover }
                        MarkdownToolTip { text: loginModel.stayTooltip(); visible: stayHover.hovered }
                    }
                    Label {
                        text: qsTr("Stay signed in")
                        color: login.inkColor
                        TapHandler { onTapped: loginModel.staySignedIn = !loginModel.staySignedIn }
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        objectName: "tryAnother"
                        text: qsTr("Try another WebID")
                        font.underline: true
                        font.pixelSize: 14
                        color: Qt.rgba(login.inkColor.r, login.inkColor.g, login.inkColor.b, 0.7)
                        TapHandler { onTapped: loginModel.performTryAnotherAccount(server.text) }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }

                TextEdit {
                    objectName: "loginVersion"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Version ") + loginModel.version
                    readOnly: true
                    selectByMouse: true
                    color: "#9e9e9e"
                    font.pixelSize: 13
                }
            }
        }
    }

    IconButton {
        objectName: "closeLogin"
        visible: loginModel.skipLoginByDefault && !loginModel.loading
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        iconName: "close"
        iconColor: login.inkColor
        tooltip: loginModel.closeTooltip()
        onClicked: loginModel.performContinue(false)
    }
    IconButton {
        objectName: "loginThemeToggle"
        visible: !loginModel.loading
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        iconName: SolidThemeNotifier.toggleIcon
        iconColor: SolidThemeNotifier.toggleTarget === SolidThemeNotifier.Dark ? "#607d8b" : "#ffc107"
        tooltip: SolidThemeNotifier.toggleTarget === SolidThemeNotifier.Dark ? qsTr("**Theme**\n\nSwitch to Dark Mode.")
               : SolidThemeNotifier.toggleTarget === SolidThemeNotifier.Light ? qsTr("**Theme**\n\nSwitch to Light Mode.")
               : qsTr("**Theme**\n\nSwitch to System Mode.")
        onClicked: SolidThemeNotifier.toggleTheme()
    }

    // The login in progress: only Cancel gets out of it.
    Popup {
        id: busy
        objectName: "busyDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        // Shown and hidden at once: a login that fails fast must not leave it half open.
        enter: Transition {}
        exit: Transition {}
        visible: loginModel.busy
        background: Rectangle { color: "transparent" }
        contentItem: ColumnLayout {
            spacing: 16
            BusyBalls { Layout.alignment: Qt.AlignHCenter }
            Label {
                Layout.alignment: Qt.AlignHCenter
                visible: text.length > 0
                text: loginModel.busyText
                color: "white"
                font.pixelSize: 20
            }
            Button {
                objectName: "busyCancel"
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Cancel")
                onClicked: loginModel.cancel()
            }
        }
    }

    SolidAccountDialog { id: accountDialog }

    SolidErrorDialog {
        id: podNotInitialised
        objectName: "podNotInitialised"
        title: qsTr("Pod Not Initialised")
        text: qsTr("Your Pod does not appear to be initialised for this app — its encryption keys were not found on the server.\n\nPlease log out and log in again to run the setup and re-initialise your Pod.")
        onClosed: login.goTo(login.child)
    }

    SolidErrorDialog {
        id: secureStorage
        objectName: "secureStorageDialog"
        // A command to type in a terminal, shown apart so that it can be selected and copied.
        property string command
        property string after
        title: qsTr("Cannot access secure storage")
        icon: "lock"
        contentItem: ColumnLayout {
            spacing: 12
            Label {
                objectName: "errorDialogText"
                Layout.fillWidth: true
                text: secureStorage.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: SolidTheme.colors.surfaceInk
            }
            RowLayout {
                visible: secureStorage.command.length > 0
                Layout.fillWidth: true
                spacing: 4
                TextField {
                    objectName: "secureStorageCommand"
                    Layout.fillWidth: true
                    text: secureStorage.command
                    readOnly: true
                    selectByMouse: true
                    font.family: "monospace"
                }
                IconButton {
                    objectName: "secureStorageCopy"
                    iconName: "content_copy"
                    tooltip: qsTr("**Copy**\n\nCopy the command to the clipboard, to paste into a terminal.")
                    onClicked: loginModel.copyCommand(secureStorage.command)
                }
            }
            Label {
                visible: secureStorage.after.length > 0
                Layout.fillWidth: true
                text: secureStorage.after
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: SolidTheme.colors.surfaceInk
            }
        }
    }
}

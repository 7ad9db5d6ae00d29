// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// The round picture at the end of the app bar, opening the profile menu: the profile,
// the settings and, while logged in, the account's password, the pod's backup and the
// logout; the login when nobody is.
ToolButton {
    id: chip
    objectName: "profileMenuChip"
    signal profileRequested()
    signal settingsRequested()
    signal passwordRequested()
    signal backupRequested()

    implicitWidth: 44
    implicitHeight: 44
    Accessible.name: qsTr("Profile")
    contentItem: Item {
        SolidProfileAvatar {
            anchors.centerIn: parent
            size: 32
            onTapped: chip.clicked()
        }
    }
    MarkdownToolTip {
        text: SolidProfile.chipTooltip
        visible: chip.hovered || chip.visualFocus
    }
    onClicked: {
        SolidProfile.refreshLogin()
        menu.popup(chip, 0, chip.height)
    }

    component Entry: MenuItem {
        property string iconName
        property string tip
        height: visible ? implicitHeight : 0
        leftPadding: 48
        Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; name: parent.iconName; size: 20 }
        MarkdownToolTip { text: parent.tip; visible: parent.hovered && parent.visible }
    }

    Menu {
        id: menu
        objectName: "profileMenu"
        readonly property bool pod: SolidProfile.loggedInOrUnknown
        // Half a second after any choice the login state is read again.
        onClosed: refresh.restart()
        Entry {
            objectName: "menu_profile"
            text: qsTr("Profile")
            iconName: "account_circle"
            tip: qsTr("**Profile**\n\nManage your profile including your display name, avatar, and privacy controls.")
            onTriggered: chip.profileRequested()
        }
        Entry {
            objectName: "menu_settings"
            text: qsTr("Settings")
            iconName: "settings"
            tip: qsTr("**Settings**\n\nCustomise which buttons appear in the AppBar, where the menu sits on a narrow screen, and the size of the app window on the desktop.")
            onTriggered: chip.settingsRequested()
        }
        MenuSeparator { visible: menu.pod; height: visible ? implicitHeight : 0 }
        Entry {
            objectName: "menu_change_password"
            visible: menu.pod
            text: qsTr("Change Pod Password")
            iconName: "vpn_key"
            tip: qsTr("**Change Pod Password**\n\nChange the password of your Pod account.\n\n**Important:** this password is shared across **all** applications that use this Pod. Changing it here changes it everywhere, so you will need the new password to sign in to every Pod application in future.")
            onTriggered: chip.passwordRequested()
        }
        Entry {
            objectName: "menu_backup"
            visible: menu.pod
            text: qsTr("Backup Pod")
            iconName: "backup"
            tip: qsTr("**Backup Pod**\n\nExport all of this app's data in your Pod to a single encrypted, compressed backup file — or restore a backup created here or on another Pod.")
            onTriggered: chip.backupRequested()
        }
        MenuSeparator { visible: menu.pod; height: visible ? implicitHeight : 0 }
        Entry {
            objectName: "menu_logout"
            visible: menu.pod
            text: qsTr("Logout")
            iconName: "logout"
            tip: qsTr("**Logout**\n\nSign out of your current Pod session on this device.")
            onTriggered: SolidAuthHandler.handleLogout()
        }
        MenuSeparator { visible: !menu.pod; height: visible ? implicitHeight : 0 }
        Entry {
            objectName: "menu_login"
            visible: !menu.pod
            text: qsTr("Login")
            iconName: "login"
            tip: qsTr("**Login**\n\nSign in to your Pod to access your data.")
            onTriggered: SolidAuthHandler.handleLogin()
        }
    }
    Timer { id: refresh; interval: 500; onTriggered: SolidProfile.refreshLogin() }
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Trellis
import Tidings

// The one window. It is shown by the program once it has its remembered size.
ApplicationWindow {
    id: window
    objectName: "mainWindow"
    width: 1100
    height: 760
    minimumWidth: 320
    minimumHeight: 400
    visible: false
    title: Home.applicationTitle
    color: SolidTheme.colors.surface

    Material.theme: SolidTheme.dark ? Material.Dark : Material.Light
    Material.primary: SolidTheme.colors.primary
    Material.accent: SolidTheme.colors.primary
    Material.background: SolidTheme.colors.surface
    Material.foreground: SolidTheme.colors.surfaceInk
    // Buttons read as written ("Add", "Import", "Undo"), as the app's other texts do, rather
    // than in the style's capitals.
    font.capitalization: Font.MixedCase

    // The login screen first; by default it goes straight on to the home screen.
    SolidLoginStack {
        objectName: "screens"
        anchors.fill: parent
        loginPage: Component {
            SolidLogin {
                child: homeScreen
                appDirectory: "tidings"
                loginTitle: Home.loginTitle
                image: Home.loginImage
                logo: Home.appIcon
                defaultServer: Home.defaultServer
                link: Home.readmeLink
                oidcClientId: Home.oidcClientId
                redirectUris: Home.redirectUris
                skipLoginByDefault: true
                loginTooltip: Home.loginTooltip
                registerTooltip: Home.registerTooltip
            }
        }
    }
    Component {
        id: homeScreen
        HomeScreen {}
    }
}

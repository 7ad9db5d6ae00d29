// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// The window's screens: the login page first, then whatever it leads to. It also answers
// the shell's login, logout and security-key requests, wherever they come from.
StackView {
    id: stack
    property Component loginPage
    initialItem: loginPage

    // Screens change at once: a login that restores a session should not be seen sliding.
    pushEnter: null
    pushExit: null
    popEnter: null
    popExit: null
    replaceEnter: null
    replaceExit: null

    Connections {
        target: SolidAuthHandler
        function onLoginPageWanted() {
            keyManager.close()
            stack.replace(null, stack.loginPage)
        }
        function onLogoutWanted() { logout.openDialog() }
        function onKeyManagerWanted() { keyManager.openManager() }
        function onLoginRequiredWanted() { loginRequired.open() }
        function onAuthError(text) { SolidMessenger.show(text, 4, false, SolidMessenger.Bad) }
    }

    LogoutDialog { id: logout }
    SolidLoginRequiredDialog { id: loginRequired }
    SolidSecurityKeyManager { id: keyManager }
    SolidMessageView {}
}

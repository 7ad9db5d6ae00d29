// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// Asked before anything that needs a session: Log In leads to the login page.
Dialog {
    id: dialog
    objectName: "loginRequiredDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    title: qsTr("Login Required")
    contentItem: Label {
        text: qsTr("Please log in to your Pod first before caching the security key.")
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "loginRequiredLogIn"
            text: qsTr("Log In")
            flat: true
            onClicked: {
                dialog.close()
                SolidAuthHandler.handleLogin()
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// Register: an account, its password login and a pod on the server named.
Popup {
    id: dialog
    objectName: "accountDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    background: Item {}
    property string server
    function openFor(address) {
        server = address
        loader.active = true
        open()
    }
    onClosed: loader.active = false
    contentItem: Loader {
        id: loader
        active: false
        sourceComponent: SecurityKeyUI {
            objectName: "accountCard"
            kind: SecurityKeyFormModel.CreateAccount
            serverUrl: dialog.server
            width: Math.min(480, dialog.parent ? dialog.parent.width - 32 : 480)
            onDone: dialog.close()
            onCancelled: dialog.close()
        }
    }
}

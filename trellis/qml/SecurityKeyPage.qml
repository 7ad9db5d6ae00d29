// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// The key prompt after a login on a pod that is set up: the app goes on once it closes,
// with or without the key.
Page {
    id: page
    objectName: "securityKeyPage"
    property Component child
    property string webId

    function leave() {
        SecurityKeyNotifier.refresh()
        if (page.StackView.view)
            page.StackView.view.replace(null, page.child)
    }

    background: Rectangle { color: SolidTheme.colors.surfaceContainer }
    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.implicitHeight + 48)
        contentWidth: width
        SecurityKeyUI {
            id: card
            objectName: "securityKeyCard"
            kind: SecurityKeyFormModel.KeyPrompt
            width: Math.min(480, page.width - 32)
            anchors.centerIn: parent
            onDone: page.leave()
            onCancelled: page.leave()
        }
    }
}

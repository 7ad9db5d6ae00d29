// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// "Logout ... ?": on OK the session, the cached keys and the login state go; the lists stay.
Item {
    id: root
    function openDialog() {
        loader.active = true
        loader.item.open()
    }
    Loader {
        id: loader
        active: false
        sourceComponent: Dialog {
            id: dialog
            objectName: "logoutDialog"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            width: Math.min(420, (parent ? parent.width : 420) - 32)
            title: qsTr("Confirm")
            onClosed: Qt.callLater(() => { loader.active = false })
            SolidLogoutModel {
                id: logout
                onFailed: (title, text) => {
                    dialog.close()
                    failure.title = title
                    failure.text = text
                    failure.open()
                }
                onLoggedOut: dialog.close()
            }
            contentItem: Item {
                implicitHeight: Math.max(question.implicitHeight, 40)
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: !logout.ready || logout.working
                    running: visible
                }
                Label {
                    id: question
                    objectName: "logoutQuestion"
                    width: parent.width
                    visible: logout.ready && !logout.working
                    text: logout.question
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                }
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "logoutOk"
                    text: qsTr("OK")
                    flat: true
                    enabled: logout.ready && !logout.working
                    onClicked: logout.logout()
                }
                Button {
                    objectName: "logoutCancel"
                    text: qsTr("Cancel")
                    flat: true
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }
        }
    }
    SolidErrorDialog {
        id: failure
        objectName: "logoutFailedDialog"
        buttonText: qsTr("Dismiss")
    }
}

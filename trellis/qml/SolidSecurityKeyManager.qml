// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The security-key manager: cache the key, show the key file, change the key, clear the
// cached key. It closes itself after a change so that the status bar shows the new state.
Item {
    id: manager
    function openManager() {
        loader.active = true
        loader.item.open()
    }
    function close() { if (loader.item) loader.item.close() }

    component ActionButton: Button {
        property color ink: SolidTheme.colors.primary
        Layout.fillWidth: true
        implicitHeight: 44
        flat: true
        contentItem: Text {
            text: parent.text
            color: parent.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 8
            color: SolidTheme.colors.surface
            border.color: parent.ink
        }
    }

    Loader {
        id: loader
        active: false
        sourceComponent: Popup {
            id: dialog
            objectName: "keyManager"
            parent: Overlay.overlay
            anchors.centerIn: parent
            modal: true
            closePolicy: Popup.CloseOnEscape
            Overlay.modal: Rectangle { color: "#80000000" }
            width: Math.min(400, (parent ? parent.width : 400) - 32)
            padding: 0
            onClosed: Qt.callLater(() => { loader.active = false })
            background: Rectangle { radius: 16; color: SolidTheme.colors.surfaceContainerHigh }

            SolidSecurityKeyManagerModel {
                id: keys
                onCloseWanted: dialog.close()
                onKeyStatusChanged: cached => SecurityKeyNotifier.updateStatus(cached)
                onCacheDialogWanted: cacheDialog.openEmpty()
                onLoginRequired: SolidAuthHandler.loginRequiredWanted()
                onErrorDialog: (title, text) => { error.title = title; error.text = text; error.open() }
                onInvalidKey: invalid.open()
                onKeyFileShown: rows => { keyFile.rows = rows; keyFile.open() }
            }
            Component.onCompleted: keys.start()

            contentItem: ColumnLayout {
                spacing: 0
                Label {
                    text: qsTr("Tidings Security Keys")
                    font.pixelSize: 22
                    font.bold: true
                    color: SolidTheme.colors.surfaceInk
                    Layout.margins: 24
                    Layout.bottomMargin: 0
                }
                BusyIndicator {
                    visible: keys.busy
                    running: visible
                    Layout.alignment: Qt.AlignHCenter
                    Layout.margins: 24
                }
                ColumnLayout {
                    visible: !keys.busy
                    spacing: 20
                    Layout.margins: 24
                    Layout.bottomMargin: 32
                    Layout.fillWidth: true
                    ActionButton {
                        objectName: "keyShow"
                        visible: keys.isKeyCached
                        text: qsTr("Show Security Key")
                        onClicked: keys.showKey()
                    }
                    ActionButton {
                        objectName: "keyChange"
                        visible: keys.isKeyCached
                        text: qsTr("Change Security Key")
                        onClicked: changeDialog.openForm()
                    }
                    ActionButton {
                        objectName: "keyClear"
                        visible: keys.isKeyCached
                        text: qsTr("Clear Cached Security Key")
                        ink: SolidTheme.colors.error
                        onClicked: clearConfirm.open()
                    }
                    ActionButton {
                        objectName: "keyCache"
                        visible: !keys.isKeyCached
                        text: qsTr("Cache Security Key")
                        onClicked: keys.askToCache()
                    }
                    ActionButton {
                        objectName: "keyManagerClose"
                        text: qsTr("Close")
                        onClicked: dialog.close()
                    }
                }
            }

            Dialog {
                id: cacheDialog
                objectName: "cacheKeyDialog"
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                closePolicy: Popup.CloseOnEscape
                width: Math.min(440, (parent ? parent.width : 440) - 32)
                title: qsTr("Cache Security Key")
                function openEmpty() {
                    cacheField.clear()
                    open()
                    cacheField.input.forceActiveFocus()
                }
                function answer() {
                    const key = cacheField.value
                    cacheField.clear()
                    close()
                    if (key.length > 0)
                        keys.cacheKey(key)
                }
                onClosed: cacheField.clear()
                contentItem: ColumnLayout {
                    Label {
                        text: qsTr("Enter your security key to cache it locally. The key will be verified against your Pod before caching.")
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    SecretField {
                        id: cacheField
                        key: "cache_security_key"
                        label: qsTr("Security Key")
                        Layout.fillWidth: true
                        onSubmitted: cacheDialog.answer()
                    }
                }
                footer: DialogButtonBox {
                    Button {
                        text: qsTr("Cancel")
                        flat: true
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                    }
                    Button {
                        objectName: "cacheKeyConfirm"
                        text: qsTr("Cache")
                        flat: true
                        onClicked: cacheDialog.answer()
                    }
                }
            }

            SolidErrorDialog {
                id: invalid
                objectName: "invalidKeyDialog"
                icon: "error"
                title: qsTr("Invalid Security Key")
                text: qsTr("The security key you entered is invalid. Please check and try again.")
            }
            SolidErrorDialog { id: error; objectName: "keyErrorDialog" }

            Dialog {
                id: keyFile
                objectName: "keyFileDialog"
                property var rows: []
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                width: Math.min(500, (parent ? parent.width : 500) - 32)
                title: qsTr("Tidings Security Keys")
                standardButtons: Dialog.Close
                contentItem: ColumnLayout {
                    Label {
                        text: qsTr("The security key is used to encrypt data within your pod. It is also stored in your pod using a one-way hash, meaning that we can not show you the actual key. The hashed key is used to verify the actual key that you supply.")
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    GridLayout {
                        columns: 2
                        columnSpacing: 16
                        Label { text: qsTr("Parameter"); font.bold: true; font.pixelSize: 12 }
                        Label { text: qsTr("Value"); font.bold: true; font.pixelSize: 12 }
                        Repeater {
                            model: keyFile.rows
                            delegate: Label {
                                required property var modelData
                                required property int index
                                objectName: "keyFileRow"
                                Layout.row: index + 1
                                Layout.column: 0
                                text: modelData.parameter
                                font.pixelSize: 12
                            }
                        }
                        Repeater {
                            model: keyFile.rows
                            delegate: Label {
                                required property var modelData
                                required property int index
                                Layout.row: index + 1
                                Layout.column: 1
                                Layout.maximumWidth: 220
                                text: modelData.value
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                wrapMode: Text.WrapAnywhere
                                maximumLineCount: 3
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }

            Dialog {
                id: clearConfirm
                objectName: "clearKeyDialog"
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                closePolicy: Popup.CloseOnEscape
                width: Math.min(440, (parent ? parent.width : 440) - 32)
                title: qsTr("Clear Cached Security Key")
                contentItem: ColumnLayout {
                    Label {
                        text: qsTr("Are you sure you want to clear the locally cached security key?")
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                    Label {
                        text: qsTr("You will need to re-enter your security key to access encrypted data.")
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        Layout.fillWidth: true
                    }
                }
                footer: DialogButtonBox {
                    Button {
                        text: qsTr("Cancel")
                        flat: true
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                    }
                    Button {
                        objectName: "clearKeyConfirm"
                        text: qsTr("Clear")
                        flat: true
                        palette.buttonText: SolidTheme.colors.error
                        onClicked: {
                            clearConfirm.close()
                            keys.clearKey()
                        }
                    }
                }
            }

            Popup {
                id: changeDialog
                objectName: "changeKeyDialog"
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                closePolicy: Popup.CloseOnEscape
                padding: 0
                background: Item {}
                function openForm() {
                    changeLoader.active = true
                    open()
                }
                onClosed: changeLoader.active = false
                contentItem: Loader {
                    id: changeLoader
                    active: false
                    sourceComponent: SecurityKeyUI {
                        objectName: "changeKeyCard"
                        kind: SecurityKeyFormModel.ChangeKey
                        width: Math.min(480, (changeDialog.parent ? changeDialog.parent.width : 480) - 32)
                        onDone: {
                            changeDialog.close()
                            keys.keyChanged(true)
                        }
                        onCancelled: {
                            changeDialog.close()
                            keys.keyChanged(false)
                        }
                    }
                }
            }
        }
    }
}

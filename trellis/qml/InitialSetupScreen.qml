// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The pod set-up after a first login: a new security key typed twice (or the existing key
// for an update), the resources it will create, and their creation.
Page {
    id: setup
    objectName: "setupScreen"
    property Component child
    property alias structureTest: setupModel.structureTest
    property alias update: setupModel.update

    InitialSetupModel {
        id: setupModel
        onSucceeded: {
            key.clear()
            retype.clear()
            if (setup.StackView.view)
                setup.StackView.view.replace(null, setup.child)
        }
        onFailed: message => SolidMessenger.show(message, 6, false, SolidMessenger.Bad)
    }
    Component.onDestruction: {
        key.clear()
        retype.clear()
    }

    function submit() {
        key.touched = true
        retype.touched = true
        key.error = setupModel.keyError(key.value)
        retype.error = setupModel.update ? "" : setupModel.retypeError(key.value, retype.value)
        if (key.error.length === 0 && retype.error.length === 0)
            setupModel.submit(key.value, retype.value)
    }

    background: Rectangle { color: SolidTheme.colors.surface }

    IconButton {
        objectName: "setupBack"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        z: 2
        iconName: "arrow_back"
        onClicked: if (setup.StackView.view) setup.StackView.view.pop()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        ColumnLayout {
            id: column
            width: Math.min(800, setup.width - 64)
            x: (setup.width - width) / 2
            y: 32
            spacing: 16

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 72
                height: 72
                radius: 36
                color: "#78db89"
                Icon {
                    anchors.centerIn: parent
                    name: setupModel.update ? "system_update" : "playlist_add"
                    color: "white"
                    size: 40
                }
            }
            Repeater {
                model: [qsTr("Welcome to the Solid"), setupModelLine.wizard, qsTr("for ") + setupModelLine.app]
                delegate: Label {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    font.pixelSize: 25
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: SolidTheme.colors.surfaceInk
                }
            }
            QtObject {
                id: setupModelLine
                readonly property string wizard: setupModel.wizardLine
                readonly property string app: setupModel.appName
            }
            RowLayout {
                visible: setupModel.webId.length > 0
                Layout.alignment: Qt.AlignHCenter
                Icon { name: "person" }
                TextEdit {
                    text: setupModel.webId
                    readOnly: true
                    selectByMouse: true
                    color: SolidTheme.colors.surfaceInk
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: messageText.implicitHeight + 32
                radius: 8
                color: SolidTheme.colors.surfaceContainer
                Label {
                    id: messageText
                    objectName: "setupMessage"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    text: setupModel.message
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: SolidTheme.colors.surfaceInk
                }
            }
            SecretField {
                id: key
                key: "security_key"
                label: qsTr("Security Key")
                Layout.fillWidth: true
                Component.onCompleted: input.forceActiveFocus()
                onEdited: error = setupModel.keyError(value)
                onSubmitted: setupModel.update ? setup.submit() : retype.input.forceActiveFocus()
                HoverHandler { id: keyHover }
                MarkdownToolTip {
                    text: qsTr("**Security Key**\n\nA security key can be any string of characters that you can remember. The longer the better, with a mix of characters.")
                    visible: keyHover.hovered
                }
            }
            SecretField {
                id: retype
                visible: !setupModel.update
                key: "retype_security_key"
                label: qsTr("Retype Security Key")
                Layout.fillWidth: true
                onEdited: error = setupModel.retypeError(key.value, value)
                onSubmitted: setup.submit()
                HoverHandler { id: retypeHover }
                MarkdownToolTip {
                    text: qsTr("**Retype Security Key**\n\nPlease retype your security key to ensure it is correct. We ask this to protect against loss of your data.")
                    visible: retypeHover.hovered
                }
            }
            Button {
                objectName: "setupSubmit"
                text: qsTr("SUBMIT")
                Layout.alignment: Qt.AlignHCenter
                enabled: !setupModel.busy
                flat: true
                contentItem: Text {
                    text: parent.text
                    color: "#1565c0"
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle { radius: 4; color: "transparent"; border.color: "#1565c0"; border.width: 1 }
                onClicked: setup.submit()
                HoverHandler { id: submitHover }
                MarkdownToolTip { text: setupModel.submitTooltip; visible: submitHover.hovered }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                Button {
                    objectName: "setupResources"
                    text: qsTr("RESOURCES")
                    flat: true
                    onClicked: resources.open()
                    HoverHandler { id: resourcesHover }
                    MarkdownToolTip { text: setupModel.resourcesTooltip; visible: resourcesHover.hovered }
                }
                Button {
                    objectName: "setupLogout"
                    text: qsTr("LOGOUT")
                    flat: true
                    onClicked: SolidAuthHandler.handleLogout()
                    HoverHandler { id: logoutHover }
                    MarkdownToolTip { text: setupModel.logoutTooltip; visible: logoutHover.hovered }
                }
            }
        }
    }

    Popup {
        id: busy
        objectName: "setupBusy"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        enter: Transition {}
        exit: Transition {}
        visible: setupModel.busy
        background: Item {}
        contentItem: ColumnLayout {
            spacing: 16
            BusyBalls { Layout.alignment: Qt.AlignHCenter }
            Label {
                text: qsTr("Creating resources...")
                color: "white"
                font.pixelSize: 20
            }
        }
    }

    Dialog {
        id: resources
        objectName: "resourcesDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(600, setup.width - 32)
        height: Math.min(500, setup.height - 32)
        title: qsTr("Resources to be created")
        standardButtons: Dialog.Close
        contentItem: ColumnLayout {
            Label {
                text: qsTr("Within: ") + setupModel.base
                color: "grey"
                font.pixelSize: 13
                Layout.fillWidth: true
                elide: Text.ElideMiddle
            }
            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: SolidTheme.colors.outlineVariant }
            ListView {
                objectName: "resourceList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: setupModel.resources
                delegate: RowLayout {
                    required property string modelData
                    spacing: 8
                    Icon {
                        name: modelData.endsWith("/") ? "folder" : "description"
                        color: modelData.endsWith("/") ? "#ffb300" : "#1e88e5"
                    }
                    Label { text: modelData; color: SolidTheme.colors.surfaceInk }
                }
            }
        }
    }
}

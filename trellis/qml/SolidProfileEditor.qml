// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Trellis

// The name and picture the app shows for the user, and whether they are kept encrypted or
// readable by anyone on the pod.
Dialog {
    id: editor
    objectName: "profileEditor"
    modal: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Veil {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(400, (parent ? parent.width : 400) - 32)
    padding: 24
    background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }

    property SolidProfileEditorModel model: SolidProfileEditorModel {
        onSaved: editor.close()
    }
    onAboutToShow: {
        model.start()
        nameField.text = model.name
    }

    header: Label {
        padding: 24
        bottomPadding: 8
        text: qsTr("Edit Profile")
        font.pixelSize: 22
        color: SolidTheme.colors.surfaceInk
    }

    contentItem: ColumnLayout {
        spacing: 12
        SolidProfileAvatar {
            objectName: "editorAvatar"
            Layout.alignment: Qt.AlignHCenter
            size: 120
            source: editor.model.avatarUrl
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Button {
                objectName: "choosePhoto"
                text: editor.model.hasAvatar ? qsTr("Change Photo") : qsTr("Upload Photo")
                flat: true
                enabled: !editor.model.saving
                onClicked: pictureDialog.open()
            }
            Button {
                objectName: "removePhoto"
                visible: editor.model.hasAvatar
                text: qsTr("Remove")
                flat: true
                enabled: !editor.model.saving
                palette.buttonText: SolidTheme.colors.error
                contentItem: Text { text: parent.text; color: SolidTheme.colors.error; font.pixelSize: 14; horizontalAlignment: Text.AlignHCenter }
                onClicked: editor.model.removePicture()
            }
        }
        TextField {
            id: nameField
            objectName: "displayName"
            Layout.fillWidth: true
            placeholderText: qsTr("Enter your display name")
            inputMethodHints: Qt.ImhNone
            enabled: !editor.model.saving
            onTextEdited: editor.model.name = text
            Label {
                anchors.bottom: parent.top
                text: qsTr("Display Name")
                font.pixelSize: 12
                color: SolidTheme.colors.surfaceVariantInk
            }
        }
        ColumnLayout {
            visible: editor.model.loggedIn
            Layout.fillWidth: true
            spacing: 6
            RowLayout {
                spacing: 8
                Icon { name: editor.model.isPublic ? "public" : "lock"; size: 18 }
                Label { text: qsTr("Profile visibility"); font.weight: Font.Medium; color: SolidTheme.colors.surfaceInk }
            }
            RowLayout {
                spacing: 0
                Button {
                    objectName: "privateChoice"
                    text: qsTr("Private")
                    checkable: true
                    checked: !editor.model.isPublic
                    Layout.fillWidth: true
                    onClicked: editor.model.isPublic = false
                }
                Button {
                    objectName: "publicChoice"
                    text: qsTr("Public")
                    checkable: true
                    checked: editor.model.isPublic
                    Layout.fillWidth: true
                    onClicked: editor.model.isPublic = true
                }
            }
            Text {
                Layout.fillWidth: true
                text: editor.model.isPublic
                      ? qsTr("Stored as plaintext linked data; readable by anyone with the URL.")
                      : qsTr("Encrypted on your Pod; only you can read it.")
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: SolidTheme.colors.surfaceVariantInk
            }
        }
        Text {
            visible: !editor.model.loggedIn
            Layout.fillWidth: true
            text: qsTr("Saved on this device. Log in to keep a profile on your Pod.")
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: SolidTheme.colors.surfaceVariantInk
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            text: qsTr("Cancel")
            flat: true
            enabled: !editor.model.saving
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "profileSave"
            text: editor.model.saving ? "" : qsTr("Save")
            flat: true
            enabled: editor.model.canSave
            onClicked: editor.model.save()
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: editor.model.saving
                running: visible
            }
        }
    }

    FileDialog {
        id: pictureDialog
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Pictures (*.png *.jpg *.jpeg)")]
        onAccepted: {
            if (editor.model.choosePicture(selectedFile).length === 0)
                cropDialog.open()
        }
    }

    SolidCropDialog {
        id: cropDialog
        source: editor.model.cropSource
        onConfirmed: (zoom, dx, dy) => {
            if (editor.model.crop(zoom, dx, dy))
                cropDialog.close()
        }
    }
}

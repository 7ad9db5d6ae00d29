// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Trellis

// Saves the app's data folder on the pod to one encrypted file, or restores one. The
// decisions are the model's; this only asks what the model needs asked.
Dialog {
    id: dialog
    objectName: "backupDialog"
    modal: true
    closePolicy: model.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    Overlay.modal: Veil {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(460 + 48, (parent ? parent.width : 508) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 640) - 32)
    padding: 24
    background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }

    property SolidBackupDialogModel model: SolidBackupDialogModel {
        onExportKeyNeeded: exportKey.open()
        onSaveFileNeeded: name => {
            saveDialog.selectedFile = "file:///" + name
            saveDialog.open()
        }
        onImportConfirmNeeded: confirm.open()
        onBackupFileNeeded: openDialog.open()
        onImportKeysNeeded: text => {
            importKeys.text = text
            importKeys.open()
        }
        onRestoreFinished: text => {
            reopen.message = text
            reopen.open()
        }
    }

    header: RowLayout {
        spacing: 12
        Item { implicitWidth: 12 }
        Icon { name: "backup"; color: SolidTheme.colors.surfaceInk }
        Label {
            Layout.topMargin: 24
            Layout.bottomMargin: 8
            text: qsTr("Backup")
            font.pixelSize: 22
            color: SolidTheme.colors.surfaceInk
        }
        Item { Layout.fillWidth: true }
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: qsTr("Save a complete, encrypted backup of this app's data folder, or restore one previously created on this or another Pod.")
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: SolidTheme.colors.surfaceVariantInk
            }
            Label { text: qsTr("Export"); font.pixelSize: 16; font.weight: Font.Medium; color: SolidTheme.colors.surfaceInk }
            SolidMessageBanner {
                objectName: "exportMessage"
                Layout.fillWidth: true
                text: dialog.model.exportMessage
                error: dialog.model.exportIsError
            }
            Button {
                id: exportButton
                objectName: "exportButton"
                text: qsTr("Export Backup")
                icon.source: ""
                leftPadding: 44
                highlighted: true
                enabled: !dialog.model.busy
                onClicked: dialog.model.exportPressed()
                Icon { x: 14; anchors.verticalCenter: parent.verticalCenter; name: "file_download"; size: 18; color: parent.enabled ? SolidTheme.colors.primaryInk : SolidTheme.colors.surfaceVariantInk }
                MarkdownToolTip {
                    text: qsTr("**Export Backup**\n\nSave all files in this app's data folder to a single, compressed and encrypted backup file on this device.")
                    visible: exportButton.hovered
                }
            }
            Label { text: qsTr("Import"); font.pixelSize: 16; font.weight: Font.Medium; color: SolidTheme.colors.surfaceInk }
            SolidMessageBanner {
                objectName: "importMessage"
                Layout.fillWidth: true
                text: dialog.model.importMessage
                error: dialog.model.importIsError
            }
            Button {
                id: importButton
                objectName: "importButton"
                text: qsTr("Import Backup")
                flat: true
                leftPadding: 44
                enabled: !dialog.model.busy
                background: Rectangle { radius: height / 2; color: "transparent"; border.color: SolidTheme.colors.outline }
                onClicked: dialog.model.importPressed()
                Icon { x: 14; anchors.verticalCenter: parent.verticalCenter; name: "file_upload"; size: 18 }
                MarkdownToolTip {
                    text: qsTr("**Import Backup**\n\nRestore a backup created by this application. The backup is decrypted with its original security key and re-encrypted with this Pod's current security key, overwriting the data folder's contents.\n\nThe app closes once the restore has finished, and you then open it again manually.")
                    visible: importButton.hovered
                }
            }
            BusyIndicator {
                objectName: "backupBusy"
                Layout.alignment: Qt.AlignHCenter
                visible: dialog.model.busy
                running: visible
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            text: qsTr("Close")
            flat: true
            enabled: !dialog.model.busy
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }

    SolidKeyPrompt {
        id: exportKey
        objectName: "exportKeyPrompt"
        title: qsTr("Export Backup")
        text: qsTr("Please verify your current security key. The backup will be encrypted with this key, and you will need it again when restoring.")
        fields: [{ key: "securityKey", label: qsTr("Security Key") }]
        onSubmitted: values => dialog.model.exportWithKey(values.securityKey)
    }

    SolidKeyPrompt {
        id: importKeys
        objectName: "importKeyPrompt"
        title: qsTr("Import Backup")
        fields: [{ key: "originalKey", label: qsTr("Original Security Key") },
                 { key: "currentKey", label: qsTr("Current Security Key") }]
        property bool answered: false
        onAboutToShow: answered = false
        onSubmitted: values => {
            answered = true
            dialog.model.importWithKeys(values.originalKey, values.currentKey)
        }
        onClosed: if (!answered) dialog.model.importCancelled()
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        nameFilters: [qsTr("Backup files (*.solidbak)")]
        onAccepted: dialog.model.saveTo(selectedFile)
        onRejected: dialog.model.saveCancelled()
    }

    FileDialog {
        id: openDialog
        title: qsTr("Select a backup file")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTr("Backup files (*.solidbak)")]
        onAccepted: dialog.model.openBackup(selectedFile)
        onRejected: dialog.model.importCancelled()
    }

    Dialog {
        id: confirm
        objectName: "restoreConfirm"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, dialog.width)
        padding: 24
        background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }
        property bool answered: false
        onAboutToShow: answered = false
        header: RowLayout {
            spacing: 12
            Item { implicitWidth: 12 }
            Icon { name: "warning"; color: SolidTheme.colors.error }
            Label { Layout.topMargin: 24; text: qsTr("Restart Required"); font.pixelSize: 22; color: SolidTheme.colors.surfaceInk }
        }
        contentItem: Text {
            text: qsTr("Restoring a backup replaces the contents of this app's data folder on your Pod.\n\nThe app will close and you will need to open it again yourself once the restore is done.\n\nDo you want to continue?")
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: SolidTheme.colors.surfaceVariantInk
        }
        footer: DialogButtonBox {
            background: Item {}
            Button { text: qsTr("Cancel"); flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button {
                objectName: "restoreContinue"
                text: qsTr("Continue")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                onClicked: {
                    confirm.answered = true
                    confirm.close()
                    dialog.model.importConfirmed(true)
                }
            }
        }
        onClosed: if (!answered) dialog.model.importConfirmed(false)
    }

    Dialog {
        id: reopen
        objectName: "closeAndReopen"
        property string message
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, dialog.width)
        padding: 24
        background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }
        header: RowLayout {
            spacing: 12
            Item { implicitWidth: 12 }
            Icon { name: "exit_to_app"; color: SolidTheme.colors.surfaceInk }
            Label { Layout.topMargin: 24; text: qsTr("Close and Reopen"); font.pixelSize: 22; color: SolidTheme.colors.surfaceInk }
        }
        contentItem: Text {
            text: reopen.message + "\n\n" + qsTr("The app will close now. Please open it again manually to load the restored data.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: SolidTheme.colors.surfaceVariantInk
        }
        footer: DialogButtonBox {
            background: Item {}
            Button {
                text: qsTr("Close App")
                flat: true
                onClicked: dialog.model.closeApp()
            }
        }
    }
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// Changes the password of the pod account through the server's account API.
Dialog {
    id: dialog
    objectName: "passwordDialog"
    modal: true
    closePolicy: model.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    Overlay.modal: Veil {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(480, (parent ? parent.width : 480) - 32)
    padding: 24
    background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }
    // Whether the password was changed, once the dialog has closed.
    property bool changedPassword: false

    property SolidPasswordChangeModel model: SolidPasswordChangeModel {
        onClosed: changedPassword => {
            dialog.changedPassword = changedPassword
            dialog.close()
        }
    }
    onAboutToShow: {
        changedPassword = false
        for (const field of [email, current, fresh, repeat])
            field.text = ""
        model.start()
    }

    function submit() {
        model.submit(email.text, current.text, fresh.text, repeat.text)
    }

    header: Label {
        padding: 24
        bottomPadding: 8
        text: qsTr("Change Pod Password")
        font.pixelSize: 22
        color: SolidTheme.colors.surfaceInk
    }

    component Field: ColumnLayout {
        property alias text: input.text
        property alias label: input.placeholderText
        property alias hidden: input.hidden
        property alias fieldName: input.objectName
        property string error
        property Item next
        Layout.fillWidth: true
        spacing: 2
        TextField {
            id: input
            property bool hidden: false
            Layout.fillWidth: true
            echoMode: hidden ? TextInput.Password : TextInput.Normal
            enabled: !dialog.model.busy
            onAccepted: parent.next ? parent.next.forceActiveFocus() : dialog.submit()
        }
        Text {
            visible: parent.error.length > 0
            text: parent.error
            font.pixelSize: 12
            color: SolidTheme.colors.error
        }
        function forceActiveFocus() { input.forceActiveFocus() }
    }

    contentItem: ColumnLayout {
        spacing: 10
        Text {
            Layout.fillWidth: true
            visible: dialog.model.webId.length > 0
            text: dialog.model.webId
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 12
            color: SolidTheme.colors.primary
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("Please enter your account email address, the current password, the new password, and repeat the new password.")
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: SolidTheme.colors.surfaceVariantInk
        }
        Field { id: email; fieldName: "accountEmail"; label: qsTr("Account Email Address"); error: dialog.model.emailError; next: current }
        Field { id: current; fieldName: "currentPassword"; label: qsTr("Current Password"); hidden: true; error: dialog.model.currentError; next: fresh }
        Field { id: fresh; fieldName: "newPassword"; label: qsTr("New Password"); hidden: true; error: dialog.model.newError; next: repeat }
        Field { id: repeat; fieldName: "repeatPassword"; label: qsTr("Repeat New Password"); hidden: true; error: dialog.model.repeatError }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            text: qsTr("Cancel")
            flat: true
            enabled: !dialog.model.busy
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "passwordSubmit"
            text: qsTr("Submit")
            flat: true
            enabled: !dialog.model.busy
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.submit()
        }
    }
}

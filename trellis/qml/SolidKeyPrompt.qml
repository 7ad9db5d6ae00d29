// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// Asks for one or more secrets: each field must be filled; Enter moves on, and on the last
// field submits. Closes with the map from field key to the text entered, or with nothing.
Dialog {
    id: prompt
    property string text
    // [{ key: "securityKey", label: "Security Key" }, ...]
    property var fields: []
    signal submitted(var values)

    modal: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Veil {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(440, (parent ? parent.width : 440) - 32)
    padding: 24
    background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }

    function submit() {
        let values = {}
        let valid = true
        for (let i = 0; i < repeater.count; ++i) {
            const field = repeater.itemAt(i)
            field.error = field.input.text.length === 0
                    ? qsTr("Please enter %1.").arg(prompt.fields[i].label) : ""
            valid = valid && field.error.length === 0
            values[prompt.fields[i].key] = field.input.text
        }
        if (!valid)
            return
        prompt.close()
        prompt.submitted(values)
    }

    onOpened: {
        for (let i = 0; i < repeater.count; ++i) {
            repeater.itemAt(i).input.text = ""
            repeater.itemAt(i).error = ""
        }
        if (repeater.count > 0)
            repeater.itemAt(0).input.forceActiveFocus()
    }

    contentItem: ColumnLayout {
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: prompt.text
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: SolidTheme.colors.surfaceVariantInk
        }
        Repeater {
            id: repeater
            model: prompt.fields
            delegate: ColumnLayout {
                property alias input: field
                property string error
                Layout.fillWidth: true
                spacing: 2
                TextField {
                    id: field
                    objectName: "keyField_" + modelData.key
                    Layout.fillWidth: true
                    placeholderText: modelData.label
                    echoMode: TextInput.Password
                    onAccepted: {
                        if (index + 1 < repeater.count)
                            repeater.itemAt(index + 1).input.forceActiveFocus()
                        else
                            prompt.submit()
                    }
                }
                Text {
                    visible: parent.error.length > 0
                    text: parent.error
                    font.pixelSize: 12
                    color: SolidTheme.colors.error
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "keyPromptContinue"
            text: qsTr("Continue")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: prompt.submit()
        }
    }
}

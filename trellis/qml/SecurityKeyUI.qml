// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The form card of the key prompt, the key change and the account creation. What was
// typed stays in the fields only, and the fields are emptied when the card goes.
Rectangle {
    id: card
    property alias kind: form.kind
    property alias serverUrl: form.serverUrl
    readonly property alias form: form
    signal cancelled()
    signal done()

    implicitWidth: Math.min(500, 480)
    implicitHeight: column.implicitHeight + 48
    radius: 8
    color: SolidTheme.colors.surfaceContainerLowest
    border.width: 1
    border.color: SolidTheme.colors.outlineVariant

    function values() {
        const result = {}
        for (let i = 0; i < inputs.count; ++i) {
            const row = inputs.itemAt(i)
            if (row)
                result[row.key] = row.value
        }
        return result
    }
    function revalidate() {
        const errors = form.validate(values())
        for (let i = 0; i < inputs.count; ++i) {
            const row = inputs.itemAt(i)
            if (row && row.touched)
                row.error = errors[row.key] || ""
        }
    }
    function submit() {
        if (!form.canSubmit || form.submitting)
            return
        form.submit(values())
    }
    function clear() {
        for (let i = 0; i < inputs.count; ++i) {
            const row = inputs.itemAt(i)
            if (row)
                row.clear()
        }
    }
    Component.onDestruction: clear()

    SecurityKeyFormModel {
        id: form
        onFieldError: (key, text) => {
            for (let i = 0; i < inputs.count; ++i) {
                const row = inputs.itemAt(i)
                if (row && row.key === key)
                    row.error = text
            }
        }
        onClosed: done => {
            card.clear()
            if (done)
                card.done()
            else
                card.cancelled()
        }
        onNotice: (text, positive, seconds) => SolidMessenger.show(text, seconds, false,
                                                                  positive ? SolidMessenger.Good : SolidMessenger.Bad)
    }

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: card.width - 48
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "formTitle"
                text: form.title
                font.pixelSize: 22
                font.bold: true
                color: SolidTheme.colors.surfaceInk
                Layout.fillWidth: true
            }
            IconButton {
                iconName: SolidThemeNotifier.toggleIcon
                tooltip: SolidThemeNotifier.tooltip
                onClicked: SolidThemeNotifier.toggleTheme()
            }
        }
        Rectangle {
            Layout.preferredWidth: 48
            implicitHeight: 1.5
            color: SolidTheme.colors.primary
        }
        Label {
            text: qsTr("Currently logged in as:")
            visible: form.kind !== SecurityKeyFormModel.CreateAccount
            color: SolidTheme.colors.surfaceVariantInk
            font.pixelSize: 12
        }
        Label {
            visible: form.kind !== SecurityKeyFormModel.CreateAccount
            text: form.webId.length > 0 ? form.webId : qsTr("Not logged in")
            textFormat: Text.PlainText
            color: SolidTheme.colors.surfaceInk
            Layout.fillWidth: true
            wrapMode: Text.WrapAnywhere
        }
        Label {
            objectName: "formMessage"
            text: form.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: SolidTheme.colors.surfaceInk
            Layout.fillWidth: true
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: SolidTheme.colors.outlineVariant
        }
        Repeater {
            id: inputs
            model: form.fields
            delegate: SecretField {
                required property var modelData
                Layout.fillWidth: true
                key: modelData.key
                label: modelData.label
                plain: modelData.plain
                onEdited: card.revalidate()
                onSubmitted: card.submit()
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 16
            Button {
                objectName: "formCancel"
                text: qsTr("Cancel")
                enabled: !form.submitting
                flat: true
                onClicked: {
                    card.clear()
                    card.cancelled()
                }
            }
            Button {
                objectName: "formSubmit"
                text: form.submitting ? "" : qsTr("Submit")
                enabled: form.canSubmit && !form.submitting
                highlighted: true
                onClicked: card.submit()
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    visible: form.submitting
                    running: visible
                }
            }
        }
    }
}

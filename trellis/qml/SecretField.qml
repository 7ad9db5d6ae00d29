// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// A field for a key or a password: hidden as typed unless it is a plain one, an eye that
// shows it, its error under it. clear() overwrites what was typed.
ColumnLayout {
    id: row
    property string key
    property string label
    property bool plain: false
    property string error
    property bool touched: false
    property alias value: input.text
    property alias input: input
    signal edited()
    signal submitted()
    spacing: 4

    function clear() {
        input.text = ""
        error = ""
        touched = false
    }

    Label {
        text: row.label.toUpperCase()
        font.pixelSize: 13
        font.bold: true
        font.letterSpacing: 1.5
        color: SolidTheme.colors.surfaceVariantInk
    }
    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: input
            objectName: "field_" + row.key
            Layout.fillWidth: true
            echoMode: row.plain || eye.checked ? TextInput.Normal : TextInput.Password
            inputMethodHints: row.plain ? Qt.ImhNoPredictiveText
                                        : Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            selectByMouse: true
            onTextEdited: {
                row.touched = true
                row.edited()
            }
            onAccepted: row.submitted()
        }
        IconButton {
            id: eye
            visible: !row.plain
            checkable: true
            focusPolicy: Qt.NoFocus
            iconName: checked ? "visibility_off" : "visibility"
        }
    }
    Label {
        objectName: "error_" + row.key
        visible: row.error.length > 0
        text: row.error
        color: SolidTheme.colors.error
        font.pixelSize: 12
        Layout.fillWidth: true
        wrapMode: Text.Wrap
    }
}

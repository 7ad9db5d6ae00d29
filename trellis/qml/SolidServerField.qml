// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The server field: completes a known server as it is typed, and lists them all.
ColumnLayout {
    id: field
    property var model
    property color inkColor
    property color hintColor
    property color listColor
    property alias text: input.text
    signal accepted(string text)
    spacing: 4

    Label {
        text: qsTr("Solid Server")
        color: field.hintColor
        font.pixelSize: 12
    }
    RowLayout {
        Layout.fillWidth: true
        TextField {
            id: input
            objectName: "serverInput"
            Layout.fillWidth: true
            placeholderText: qsTr("Solid server URL (or WebID)")
            color: field.inkColor
            text: field.model ? field.model.initialServer : ""
            selectByMouse: true
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            property bool completing: false
            onTextEdited: {
                field.model.rememberServer(text)
                const typed = text
                const completed = field.model.completion(typed)
                if (completed.length > 0) {
                    completing = true
                    text = completed
                    select(typed.length, completed.length)
                    completing = false
                }
            }
            onAccepted: {
                field.model.rememberServer(text)
                list.visible = false
                field.accepted(text)
            }
            HoverHandler { id: hover }
            MarkdownToolTip { text: field.model ? field.model.serverTooltip() : ""; visible: hover.hovered }
        }
        IconButton {
            objectName: "serverListButton"
            focusPolicy: Qt.NoFocus
            iconName: "arrow_drop_down"
            iconColor: field.hintColor
            onClicked: list.visible = !list.visible
        }
    }
    Rectangle {
        id: list
        visible: false
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(260, servers.contentHeight)
        color: field.listColor
        border.width: 1
        border.color: field.hintColor
        ListView {
            id: servers
            anchors.fill: parent
            clip: true
            model: field.model ? field.model.knownServers : []
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                required property string modelData
                width: servers.width
                text: modelData
                onClicked: {
                    input.text = modelData
                    field.model.rememberServer(modelData)
                    list.visible = false
                    input.forceActiveFocus()
                }
            }
        }
    }
}

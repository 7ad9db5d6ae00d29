// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// A feed the finder offers, with the button that reads and adds it.
Item {
    id: tile
    required property int index
    required property string title
    required property string url
    required property string subtitle
    required property string error
    required property bool added
    required property bool adding
    property string addTooltip
    property string addedTooltip
    signal add()

    objectName: "found_" + index
    implicitHeight: row.implicitHeight + 16

    // Lined up with the feed rows under it: the same 16 pixels before the icon.
    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 24
        spacing: 16
        Icon {
            name: tile.error.length > 0 ? "error_outline" : "rss_feed"
            color: tile.error.length > 0 ? SolidTheme.colors.error : SolidTheme.colors.surfaceVariantInk
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                color: SolidTheme.colors.surfaceInk
            }
            Text {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: tile.error.length > 0 ? tile.error : tile.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: tile.error.length > 0 ? 4 : 2
                elide: Text.ElideRight
                font.pixelSize: 14
                color: tile.error.length > 0 ? SolidTheme.colors.error : SolidTheme.colors.surfaceVariantInk
            }
        }
        // One slot for the button and the check mark that replaces it, so the row keeps its
        // height when the feed is added.
        Item {
            implicitWidth: Math.max(addButton.implicitWidth, 40)
            implicitHeight: addButton.implicitHeight
            Icon {
                objectName: "addedMark"
                anchors.centerIn: parent
                visible: tile.added
                name: "check"
                color: SolidTheme.colors.primary
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Added")
                HoverHandler { id: addedHover }
                MarkdownToolTip {
                    objectName: "tooltip"
                    text: tile.addedTooltip
                    visible: addedHover.hovered
                }
            }
            Button {
                id: addButton
                objectName: "addButton"
                anchors.centerIn: parent
                visible: !tile.added
                flat: true
                text: tile.adding ? qsTr("Adding") : qsTr("Add")
                Accessible.name: qsTr("Add %1").arg(tile.title)
                enabled: !tile.adding
                onClicked: tile.add()
                FocusRing { shown: addButton.visualFocus; inset: 4 }
                MarkdownToolTip {
                    objectName: "tooltip"
                    text: tile.addTooltip
                    visible: addButton.hovered || addButton.visualFocus
                }
            }
        }
    }
}

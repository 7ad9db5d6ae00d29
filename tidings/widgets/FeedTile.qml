// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// One feed: whether it was read, its title and address, and its remove button.
ItemDelegate {
    id: tile
    required property int index
    required property string title
    required property string url
    required property string error
    required property string errorTooltip
    property string removeTooltip
    signal remove()

    objectName: "feed_" + index
    leftPadding: 16
    rightPadding: 8
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.name: title
    Accessible.description: error.length > 0 ? error : url
    background: Rectangle { color: tile.hovered ? SolidTheme.hoverTint : "transparent"; radius: 8 }

    contentItem: RowLayout {
        spacing: 16
        Icon {
            objectName: tile.error.length > 0 ? "errorIcon" : "feedIcon"
            name: tile.error.length > 0 ? "error_outline" : "rss_feed"
            color: tile.error.length > 0 ? SolidTheme.colors.error : SolidTheme.colors.surfaceVariantInk
            HoverHandler { id: errorHover }
            MarkdownToolTip {
                objectName: "tooltip"
                text: tile.errorTooltip
                visible: errorHover.hovered && tile.errorTooltip.length > 0
            }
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
                Layout.fillWidth: true
                text: tile.url
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                color: SolidTheme.colors.surfaceVariantInk
            }
        }
        IconButton {
            objectName: "removeButton"
            iconName: "delete_outline"
            tooltip: tile.removeTooltip
            Accessible.description: tile.title
            onClicked: tile.remove()
        }
    }
}

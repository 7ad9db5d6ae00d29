// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Layouts
import Trellis

// Source and age, title, a three-line summary, and the picture at the right.
Item {
    id: tile
    property string source
    property string age
    property string title
    property string summary
    property string picture

    implicitHeight: Math.max(column.implicitHeight, image.visible ? 84 : 0) + 24

    ColumnLayout {
        id: column
        x: 16
        y: 12
        width: tile.width - 32 - (image.visible ? 112 + 12 : 0)
        spacing: 4
        // The source gives way to the age when the line is short: the age is never cut.
        Item {
            id: metaLine
            objectName: "meta"
            Layout.fillWidth: true
            implicitHeight: Math.max(source.implicitHeight, age.implicitHeight)
            visible: tile.source.length > 0 || tile.age.length > 0
            component MetaText: Text {
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.Medium
                font.letterSpacing: 0.5
                color: SolidTheme.colors.primary
            }
            MetaText {
                id: source
                objectName: "source"
                width: Math.min(implicitWidth, metaLine.width - age.implicitWidth)
                visible: text.length > 0
                text: tile.source
                elide: Text.ElideRight
            }
            MetaText {
                id: age
                objectName: "age"
                x: source.visible ? source.width : 0
                visible: text.length > 0
                text: tile.age
            }
        }
        Text {
            objectName: "title"
            Layout.fillWidth: true
            text: tile.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Medium
            color: SolidTheme.colors.surfaceInk
        }
        Text {
            objectName: "summary"
            Layout.fillWidth: true
            visible: text.length > 0
            text: tile.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pixelSize: 14
            color: SolidTheme.colors.surfaceVariantInk
        }
    }

    Image {
        id: image
        objectName: "picture"
        x: tile.width - 16 - 112
        y: 12
        width: 112
        height: 84
        visible: tile.picture.length > 0 && status !== Image.Error
        source: tile.picture
        sourceSize: Qt.size(112 * Screen.devicePixelRatio, 84 * Screen.devicePixelRatio)
        asynchronous: true
        cache: true
    }
}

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

    RowLayout {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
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
                elide: Text.ElideRight
                font.pixelSize: 16
                color: SolidTheme.colors.surfaceInk
            }
            Text {
                objectName: "subtitle"
                Layout.fillWidth: true
                text: tile.error.length > 0 ? tile.error : tile.subtitle
                wrapMode: Text.Wrap
                maximumLineCount: tile.error.length > 0 ? 4 : 2
                elide: Text.ElideRight
                font.pixelSize: 14
                color: tile.error.length > 0 ? SolidTheme.colors.error : SolidTheme.colors.surfaceVariantInk
            }
        }
        Icon {
            objectName: "addedMark"
            visible: tile.added
            name: "check"
            color: SolidTheme.colors.primary
            HoverHandler { id: addedHover }
            MarkdownToolTip {
                objectName: "tooltip"
                text: tile.addedTooltip
                visible: addedHover.hovered
            }
        }
        Button {
            objectName: "addButton"
            visible: !tile.added
            flat: true
            text: tile.adding ? "Adding" : "Add"
            enabled: !tile.adding
            onClicked: tile.add()
            MarkdownToolTip {
                objectName: "tooltip"
                text: tile.addTooltip
                visible: parent.hovered
            }
        }
    }
}

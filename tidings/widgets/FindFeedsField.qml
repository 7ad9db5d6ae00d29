import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Trellis
import Tidings

// The find field, its button, and the feeds it found.
Column {
    id: finder
    property alias field: field
    readonly property alias results: found
    spacing: 0

    FindFeedsModel { id: found }

    RowLayout {
        width: parent.width
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            TextField {
                id: field
                objectName: "findField"
                Layout.fillWidth: true
                placeholderText: "Find feeds"
                enabled: !found.searching
                text: found.query
                onTextEdited: found.query = text
                onAccepted: found.find()
                selectByMouse: true
            }
            Text {
                Layout.fillWidth: true
                text: found.error.length > 0 ? found.error : found.hint
                objectName: "findError"
                maximumLineCount: 3
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                font.pixelSize: 12
                color: found.error.length > 0 ? SolidTheme.colors.error : SolidTheme.colors.surfaceVariantInk
            }
        }
        Button {
            objectName: "findButton"
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignTop
            id: findButton
            enabled: !found.searching
            text: found.searching ? "" : "Find"
            implicitWidth: 88
            implicitHeight: 40
            background: Rectangle {
                radius: 20
                color: findButton.enabled ? SolidTheme.colors.primary
                                          : Qt.rgba(SolidTheme.colors.surfaceInk.r, SolidTheme.colors.surfaceInk.g, SolidTheme.colors.surfaceInk.b, 0.12)
            }
            contentItem: Text {
                text: findButton.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 14
                font.weight: Font.Medium
                color: SolidTheme.colors.primaryInk
            }
            onClicked: found.find()
            BusyIndicator {
                anchors.centerIn: parent
                width: 28
                height: 28
                visible: found.searching
                running: visible
            }
            MarkdownToolTip {
                objectName: "tooltip"
                text: found.findTooltip
                visible: parent.hovered
            }
        }
    }

    Repeater {
        model: found
        delegate: FoundFeedTile {
            width: finder.width
            addTooltip: found.addTooltip
            addedTooltip: found.addedTooltip
            onAdd: found.add(index)
        }
    }
    Rectangle {
        visible: found.count > 0
        width: parent.width
        height: 1
        color: SolidTheme.colors.outlineVariant
    }
}

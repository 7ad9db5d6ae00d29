import QtQuick
import QtQuick.Controls
import Trellis

// The destinations down the left of a wide window; scrolls when the window is too low.
Flickable {
    id: rail
    property var menu: []
    property int selectedIndex: 0
    signal selected(int index)

    implicitWidth: 88
    contentHeight: column.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: rail.width
        topPadding: 12
        spacing: 4
        Repeater {
            model: rail.menu
            delegate: ItemDelegate {
                id: destination
                objectName: "rail_" + index
                required property var modelData
                required property int index
                readonly property bool current: index === rail.selectedIndex
                width: column.width
                height: 72
                padding: 0
                background: null
                onClicked: rail.selected(index)
                contentItem: Column {
                    spacing: 4
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56
                        height: 32
                        radius: 16
                        color: destination.current ? SolidTheme.colors.secondaryContainer
                                                   : destination.hovered ? Qt.rgba(SolidTheme.colors.surfaceInk.r, SolidTheme.colors.surfaceInk.g, SolidTheme.colors.surfaceInk.b, 0.08) : "transparent"
                        Icon {
                            anchors.centerIn: parent
                            name: destination.modelData.icon
                            color: destination.current ? SolidTheme.colors.secondaryContainerInk : SolidTheme.colors.surfaceVariantInk
                        }
                    }
                    Text {
                        width: destination.width - 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: destination.modelData.title
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        font.weight: destination.current ? Font.Bold : Font.Medium
                        color: destination.current ? SolidTheme.colors.surfaceInk : SolidTheme.colors.surfaceVariantInk
                    }
                }
                MarkdownToolTip {
                    objectName: "tooltip"
                    text: destination.modelData.tooltip
                    visible: destination.hovered
                }
            }
        }
    }
}

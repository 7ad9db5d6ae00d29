import QtQuick
import QtQuick.Controls
import Trellis

// The destinations along the bottom of a narrow window, labels always shown.
Rectangle {
    id: bar
    property var menu: []
    property int selectedIndex: 0
    signal selected(int index)

    implicitHeight: 72
    color: SolidTheme.colors.surfaceContainer

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.menu
            delegate: ItemDelegate {
                id: destination
                objectName: "bottom_" + index
                required property var modelData
                required property int index
                readonly property bool current: index === bar.selectedIndex
                width: bar.width / Math.max(1, bar.menu.length)
                height: bar.height
                padding: 0
                background: null
                onClicked: bar.selected(index)
                contentItem: Column {
                    topPadding: 10
                    spacing: 4
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56
                        height: 30
                        radius: 15
                        color: destination.current ? SolidTheme.colors.secondaryContainer : "transparent"
                        Icon {
                            anchors.centerIn: parent
                            name: destination.modelData.icon
                            color: destination.current ? SolidTheme.colors.secondaryContainerInk : SolidTheme.colors.surfaceVariantInk
                        }
                    }
                    Text {
                        width: destination.width
                        horizontalAlignment: Text.AlignHCenter
                        text: destination.modelData.title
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

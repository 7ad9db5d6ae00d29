import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The bar under the body: the login state (and, once the pod is wired in, the server and
// the security key). Nothing below 600 pixels, two lines up to 800, one line from there.
Rectangle {
    id: bar
    property int layout: SolidScaffoldModel.Hidden
    property string loginLabel
    property string loginTooltip
    property bool loggedIn: false

    visible: layout !== SolidScaffoldModel.Hidden
    implicitHeight: layout === SolidScaffoldModel.Wide ? 40 : layout === SolidScaffoldModel.Medium ? 56 : 0
    color: SolidTheme.colors.surface

    Rectangle {
        width: parent.width
        height: 1
        color: SolidTheme.colors.outlineVariant
    }

    component LoginItem: Row {
        spacing: 6
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: bar.loggedIn ? SolidTheme.goodStatus : SolidTheme.badStatus
        }
        Text {
            objectName: "loginStatus"
            text: bar.loginLabel
            font.pixelSize: 13
            font.weight: Font.Medium
            color: bar.loggedIn ? SolidTheme.goodStatus : SolidTheme.badStatus
            HoverHandler { id: loginHover }
            MarkdownToolTip {
                objectName: "tooltip"
                text: bar.loginTooltip
                visible: loginHover.hovered
            }
        }
    }

    LoginItem {
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: bar.layout === SolidScaffoldModel.Wide ? parent.right : undefined
        anchors.horizontalCenter: bar.layout === SolidScaffoldModel.Medium ? parent.horizontalCenter : undefined
        anchors.rightMargin: 16
    }
}

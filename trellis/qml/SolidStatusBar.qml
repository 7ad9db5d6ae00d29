// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The bar under the body: the pod server, the login state and the security key, each a
// button. Nothing below 600 pixels, two lines up to 800, one line from there.
Rectangle {
    id: bar
    property int layout: SolidScaffoldModel.Hidden
    property SolidStatusBarModel status: SolidStatusBarModel {}
    Component.onCompleted: status.start()

    visible: layout !== SolidScaffoldModel.Hidden
    implicitHeight: layout === SolidScaffoldModel.Wide ? 40 : layout === SolidScaffoldModel.Medium ? 56 : 0
    color: SolidTheme.colors.surface

    Rectangle {
        width: parent.width
        height: 1
        color: SolidTheme.colors.outlineVariant
    }

    // One clickable item: a Tab stop, Enter or Space taps it, its tooltip on hover or focus.
    component BarItem: Item {
        id: item
        property string label
        property string tooltip
        property color ink
        property string icon
        property bool dot: false
        property string textName
        signal tapped()
        implicitWidth: row.implicitWidth
        implicitHeight: Math.max(row.implicitHeight, 24)
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: tapped()
        Keys.onEnterPressed: tapped()
        Keys.onSpacePressed: tapped()
        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            spacing: item.dot ? 6 : 5
            Rectangle {
                visible: item.dot
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: item.ink
            }
            Icon {
                visible: item.icon.length > 0
                anchors.verticalCenter: parent.verticalCenter
                name: item.icon
                size: 14
                color: item.ink
            }
            Text {
                objectName: item.textName
                text: item.label
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.Medium
                color: item.ink
            }
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: item.tapped() }
        MarkdownToolTip {
            objectName: "tooltip"
            text: item.tooltip
            visible: hover.hovered || (item.activeFocus && SolidFocusVisible.keyboard)
        }
        FocusRing { shown: item.activeFocus; inset: -4 }
    }
    component Separator: Text {
        text: "·"
        font.pixelSize: 16
        font.weight: Font.Light
        opacity: 0.5
        color: SolidTheme.colors.surfaceVariantInk
        leftPadding: 8
        rightPadding: 8
    }

    readonly property color goodInk: SolidTheme.goodStatus
    readonly property color badInk: SolidTheme.badStatus

    BusyIndicator {
        anchors.centerIn: parent
        width: 16
        height: 16
        visible: status.checking
        running: visible
    }

    GridLayout {
        visible: !status.checking
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        columns: bar.layout === SolidScaffoldModel.Wide ? 2 : 1
        rowSpacing: 4
        BarItem {
            objectName: "serverStatus"
            textName: "serverStatusText"
            visible: status.showServer
            Layout.fillWidth: bar.layout === SolidScaffoldModel.Wide
            Layout.alignment: bar.layout === SolidScaffoldModel.Wide ? Qt.AlignVCenter : Qt.AlignHCenter
            label: status.serverText
            tooltip: status.serverTooltip
            ink: SolidTheme.colors.primary
            onTapped: status.tapServer()
        }
        Item {
            visible: !status.showServer && bar.layout === SolidScaffoldModel.Wide
            Layout.fillWidth: true
        }
        Row {
            Layout.alignment: bar.layout === SolidScaffoldModel.Wide ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignHCenter
            BarItem {
                objectName: "keyStatus"
                textName: "keyStatusText"
                visible: status.showKey
                label: status.keyLabel
                tooltip: status.keyTooltip
                icon: status.keyCached ? "key" : "key_off"
                ink: status.keyCached ? bar.goodInk : bar.badInk
                onTapped: status.tapKey()
            }
            Separator { visible: status.showKey }
            BarItem {
                objectName: "loginStatusItem"
                textName: "loginStatus"
                label: status.loginLabel
                tooltip: status.loginTooltip
                dot: true
                ink: status.loggedIn ? bar.goodInk : bar.badInk
                onTapped: status.tapLogin()
            }
        }
    }
}

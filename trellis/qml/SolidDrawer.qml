// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The slide-in panel of narrow windows: who is logged in, the version, and the menu when
// it is not in the bottom bar.
Drawer {
    id: drawer
    property SolidMenuModel menu: null
    property int selectedIndex: 0
    property bool showMenu: false
    property string appName
    property url appIcon
    property string appVersion
    property SolidStatusBarModel status
    signal selected(int index)
    signal profileRequested()

    component SessionTile: ItemDelegate {
        id: tile
        property string iconName
        property string tooltip
        property bool good
        Layout.fillWidth: true
        leftPadding: 56
        contentItem: Text {
            text: tile.text
            color: tile.good ? SolidTheme.goodStatus : SolidTheme.badStatus
            verticalAlignment: Text.AlignVCenter
        }
        Icon {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            name: tile.iconName
            color: tile.good ? SolidTheme.goodStatus : SolidTheme.badStatus
        }
        MarkdownToolTip { text: tile.tooltip; visible: tile.hovered }
        FocusRing { shown: tile.visualFocus; inset: 2 }
    }

    width: Math.min(320, parent ? parent.width * 0.85 : 320)
    background: Rectangle { color: SolidTheme.colors.surfaceContainerLow }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0
            ColumnLayout {
                Layout.margins: 16
                spacing: 8
                SolidProfileAvatar {
                    objectName: "drawerAvatar"
                    size: 64
                    editable: true
                    onTapped: drawer.profileRequested()
                }
                Text {
                    objectName: "drawerProfileName"
                    Layout.fillWidth: true
                    text: SolidProfile.profileName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: SolidTheme.colors.surfaceInk
                }
                Text {
                    visible: SolidProfile.webId.length > 0
                    Layout.fillWidth: true
                    text: SolidProfile.webId
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pixelSize: 12
                    color: SolidTheme.colors.primary
                }
                Text {
                    objectName: "drawerTitle"
                    text: drawer.appName
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: SolidTheme.colors.surfaceInk
                }
                Text {
                    text: drawer.appVersion
                    visible: text.length > 0
                    font.pixelSize: 12
                    color: SolidTheme.colors.surfaceVariantInk
                }
            }
            Repeater {
                model: drawer.showMenu ? drawer.menu : null
                delegate: ItemDelegate {
                    required property string title
                    required property string iconName
                    required property int index
                    objectName: "drawer_" + index
                    Layout.fillWidth: true
                    highlighted: index === drawer.selectedIndex
                    text: title
                    font.bold: highlighted
                    leftPadding: 56
                    FocusRing { shown: parent.visualFocus; inset: 2 }
                    Icon {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        name: parent.iconName
                    }
                    onClicked: drawer.selected(index)
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: SolidTheme.colors.outlineVariant
            }
            SessionTile {
                objectName: "drawerKey"
                visible: drawer.status && drawer.status.showKey
                iconName: drawer.status && drawer.status.keyCached ? "key" : "key_off"
                good: drawer.status ? drawer.status.keyCached : false
                text: drawer.status ? drawer.status.keyLabel : ""
                tooltip: drawer.status ? drawer.status.drawerKeyTooltip : ""
                onClicked: {
                    drawer.close()
                    drawer.status.tapKey()
                }
            }
            SessionTile {
                objectName: "drawerLogin"
                iconName: drawer.status && drawer.status.loggedIn ? "person" : "person_outline"
                good: drawer.status ? drawer.status.loggedIn : false
                text: drawer.status ? drawer.status.loginLabel : ""
                tooltip: drawer.status ? drawer.status.drawerLoginTooltip : ""
                onClicked: {
                    drawer.close()
                    SolidAuthHandler.handleAuthAction()
                }
            }
        }
    }
}

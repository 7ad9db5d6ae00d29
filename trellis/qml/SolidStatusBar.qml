// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

    // A state, not a button: a Tab stop so that the keyboard and screen readers reach it,
    // drawn in a neutral colour because not being logged in is the normal way to use the app.
    component LoginItem: Item {
        id: login
        implicitWidth: loginRow.implicitWidth
        implicitHeight: loginRow.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.StaticText
        Accessible.name: bar.loginLabel
        Accessible.description: bar.loginTooltip
        readonly property color ink: bar.loggedIn ? SolidTheme.goodStatus : SolidTheme.colors.surfaceVariantInk
        Row {
            id: loginRow
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: bar.loggedIn ? login.ink : "transparent"
                border.width: bar.loggedIn ? 0 : 1
                border.color: login.ink
            }
            Text {
                objectName: "loginStatus"
                text: bar.loginLabel
                font.pixelSize: 13
                font.weight: Font.Medium
                color: login.ink
                HoverHandler { id: loginHover }
                MarkdownToolTip {
                    objectName: "tooltip"
                    text: bar.loginTooltip
                    visible: loginHover.hovered || (login.activeFocus && SolidFocusVisible.keyboard)
                }
            }
        }
        FocusRing {
            shown: login.activeFocus
            inset: -4
        }
    }

    LoginItem {
        objectName: "loginStatusItem"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: bar.layout === SolidScaffoldModel.Wide ? parent.right : undefined
        anchors.horizontalCenter: bar.layout === SolidScaffoldModel.Medium ? parent.horizontalCenter : undefined
        anchors.rightMargin: 16
    }
}

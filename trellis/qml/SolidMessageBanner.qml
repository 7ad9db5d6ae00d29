// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Layouts
import Trellis

// A message under a heading of a dialog: errors on the error container with an error
// icon, anything else on the secondary container with a check mark.
Rectangle {
    id: banner
    property string text
    property bool error: false
    visible: text.length > 0
    radius: 12
    color: error ? SolidTheme.colors.errorContainer : SolidTheme.colors.secondaryContainer
    implicitHeight: row.implicitHeight + 16
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Icon {
            name: banner.error ? "error_outline" : "check_circle_outline"
            size: 20
            color: banner.error ? SolidTheme.colors.errorContainerInk : SolidTheme.colors.secondaryContainerInk
            Layout.alignment: Qt.AlignTop
        }
        Text {
            objectName: "bannerText"
            Layout.fillWidth: true
            text: banner.text
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: banner.error ? SolidTheme.colors.errorContainerInk : SolidTheme.colors.secondaryContainerInk
        }
    }
}

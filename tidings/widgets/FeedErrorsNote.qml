// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// How many feeds could not be read, pointing to Feeds for why.
ItemDelegate {
    id: note
    objectName: "feedErrorsNote"
    property int count
    property string title
    leftPadding: 16
    rightPadding: 16
    contentItem: Row {
        spacing: 16
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "info_outline"
            color: SolidTheme.colors.error
        }
        Column {
            Text {
                text: note.title
                font.pixelSize: 16
                color: SolidTheme.colors.surfaceInk
            }
            Text {
                text: qsTr("Feeds says why.")
                font.pixelSize: 14
                color: SolidTheme.colors.surfaceVariantInk
            }
        }
    }
}

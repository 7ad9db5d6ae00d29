// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Trellis

// The user's picture in a circle, or a person icon when there is none; with a camera badge
// when it can be edited.
Item {
    id: avatar
    property real size: 32
    property bool editable: false
    // A picture to show instead of the profile's (the editor's working copy).
    property string source: SolidProfile.avatarUrl
    signal tapped()
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: SolidTheme.colors.primaryContainer
        clip: true
        Icon {
            anchors.centerIn: parent
            visible: avatar.source.length === 0
            name: "person"
            size: avatar.size * 0.55
            color: SolidTheme.colors.primaryContainerInk
        }
    }
    // The crop makes every picture round, with transparent corners.
    Image {
        anchors.fill: parent
        visible: avatar.source.length > 0
        source: avatar.source
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(avatar.size * 2, avatar.size * 2)
    }
    Rectangle {
        visible: avatar.editable
        width: avatar.size * 0.3
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: SolidTheme.colors.primary
        Icon {
            anchors.centerIn: parent
            name: "camera_alt"
            size: parent.width * 0.6
            color: SolidTheme.colors.primaryInk
        }
    }
    TapHandler { onTapped: avatar.tapped() }
}

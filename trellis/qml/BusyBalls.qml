// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// Five balls turning round a centre, in the login's colours.
Item {
    id: balls
    implicitWidth: 64
    implicitHeight: 64
    readonly property var colors: ["#075799", "#40a351", "#be4e0e", "#30384d", "#61b2ce"]
    Repeater {
        model: balls.colors.length
        delegate: Rectangle {
            required property int index
            width: 12
            height: 12
            radius: 6
            color: balls.colors[index]
            readonly property real angle: rotor.angle + index * 2 * Math.PI / balls.colors.length
            x: balls.width / 2 - 6 + Math.cos(angle) * 24
            y: balls.height / 2 - 6 + Math.sin(angle) * 24
        }
    }
    QtObject {
        id: rotor
        property real angle: 0
    }
    NumberAnimation {
        target: rotor
        property: "angle"
        from: 0
        to: 2 * Math.PI
        duration: 1200
        loops: Animation.Infinite
        running: balls.visible
    }
}

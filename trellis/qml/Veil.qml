// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick

// What a modal dialog lays over the window: black at half opacity, which dims a dark window
// as well as a light one (the style's own veil lightens a dark window).
Rectangle {
    objectName: "veil"
    color: Qt.rgba(0, 0, 0, 0.5)
}

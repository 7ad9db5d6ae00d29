// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Trellis

// The keyboard focus mark: a 2-pixel ring in the primary colour (at least 3:1 against the
// surface in both schemes), shown only while the keyboard is in use.
Rectangle {
    property bool shown: parent ? parent.activeFocus : false
    property real inset: -2
    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: inset
    visible: shown && SolidFocusVisible.keyboard
    color: "transparent"
    border.width: 2
    border.color: SolidTheme.colors.primary
    radius: 4
    z: 100
}

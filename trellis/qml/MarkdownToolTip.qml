// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import Trellis

// Every tooltip of the app: markdown, shown after the pointer rested for a second, for five.
ToolTip {
    id: tip
    delay: 1000
    timeout: 5000
    contentWidth: Math.min(label.implicitWidth, 360)
    contentItem: Text {
        id: label
        text: tip.text
        textFormat: Text.MarkdownText
        wrapMode: Text.Wrap
        color: SolidTheme.colors.inverseSurfaceInk
        font.pixelSize: 13
    }
    background: Rectangle {
        color: SolidTheme.colors.inverseSurface
        radius: 4
    }
}

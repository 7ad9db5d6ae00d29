// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Trellis

// One Material icon by name, drawn from the icon font.
Text {
    property string name
    property real size: 24
    font.family: SolidIcons.family
    font.pixelSize: size
    text: SolidIcons.glyph(name)
    color: SolidTheme.colors.surfaceVariantInk
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

pragma Singleton
import QtQuick
import Trellis

// The colours in use now: the app's light scheme or the shell's dark one.
QtObject {
    readonly property bool dark: SolidThemeNotifier.dark
    readonly property QtObject colors: dark ? SolidColors.dark : SolidColors.light
    // The status colours of the login and key items.
    readonly property color goodStatus: dark ? "#66bb6a" : colors ? colors.tertiary : "transparent"
    readonly property color badStatus: dark ? "#ef9a9a" : colors ? colors.error : "transparent"
    // The state layer over a hovered surface: the ink at 8 %, to lay over with Qt.tint.
    // The colour of a role a view model chose (SolidColorRole).
    function color(role) {
        switch (role) {
        case SolidColorRole.PrimaryContainer: return colors.primaryContainer
        case SolidColorRole.PrimaryContainerInk: return colors.primaryContainerInk
        case SolidColorRole.SecondaryContainer: return colors.secondaryContainer
        case SolidColorRole.SecondaryContainerInk: return colors.secondaryContainerInk
        case SolidColorRole.TertiaryContainer: return colors.tertiaryContainer
        case SolidColorRole.TertiaryContainerInk: return colors.tertiaryContainerInk
        case SolidColorRole.ErrorContainer: return colors.errorContainer
        case SolidColorRole.ErrorContainerInk: return colors.errorContainerInk
        }
        return "transparent"
    }
    readonly property color hoverTint: colors ? Qt.rgba(colors.surfaceInk.r, colors.surfaceInk.g, colors.surfaceInk.b, 0.08) : "transparent"
}

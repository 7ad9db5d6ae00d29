// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace trellis {

// The roles of the colour scheme that view models may ask for; SolidTheme.color(role)
// gives the colour of the theme shown now.
namespace SolidColorRole {
Q_NAMESPACE
QML_ELEMENT

enum Role {
    PrimaryContainer,
    PrimaryContainerInk,
    SecondaryContainer,
    SecondaryContainerInk,
    TertiaryContainer,
    TertiaryContainerInk,
    ErrorContainer,
    ErrorContainerInk,
};
Q_ENUM_NS(Role)

} // namespace SolidColorRole

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/profile/profile_notifier.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cairn {

// The device's copy of the profile in the preference store, per owner (a WebID, or
// "local" while nobody is logged in), so that the drawer shows a name at once and
// offline. Remembers the last owner it wrote for, to clear that owner at logout.
class SolidProfileCache {
public:
    static inline const QString localOwner = QStringLiteral("local");

    static std::optional<QString> name(const QString &owner);
    // A missing or blank name removes the stored one.
    static void setName(const QString &owner, const std::optional<QString> &name);
    static QByteArray avatar(const QString &owner);
    // Empty bytes remove the stored picture.
    static void setAvatar(const QString &owner, const QByteArray &bytes);
    static std::optional<SolidProfilePrivacy> privacy(const QString &webId);
    static void setPrivacy(const QString &webId, SolidProfilePrivacy privacy);
    // Every key of `owner`, or of the last owner written for when `owner` is empty.
    static void clear(const QString &owner = QString());
};

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/profile/profile_notifier.h"

namespace cairn {

// SolidProfileCache::privacy parses these same strings back, so the two must stay in step.
QString privacyText(SolidProfilePrivacy privacy)
{
    return privacy == SolidProfilePrivacy::isPublic ? QStringLiteral("public") : QStringLiteral("private");
}

// Never deleted, so the reference stays valid until the process ends.
SolidProfileNotifier &SolidProfileNotifier::instance()
{
    static auto *notifier = new SolidProfileNotifier();
    return *notifier;
}

QString SolidProfileNotifier::avatarUrl() const
{
    // Empty bytes give an empty string rather than a bare prefix, in step with hasAvatar().
    if (_avatar.isEmpty())
        return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(_avatar.toBase64());
}

void SolidProfileNotifier::setAvatar(const QByteArray &bytes)
{
    // Each setter returns early on an equal value, so changed() fires only on a real change.
    // clear() emits every time.
    if (bytes == _avatar)
        return;
    _avatar = bytes;
    Q_EMIT changed();
}

void SolidProfileNotifier::setDisplayName(const std::optional<QString> &name)
{
    // nullopt and an empty string compare unequal here, so switching between them still emits.
    if (name == _displayName)
        return;
    _displayName = name;
    Q_EMIT changed();
}

void SolidProfileNotifier::setLoading(bool loading)
{
    if (loading == _isLoading)
        return;
    _isLoading = loading;
    Q_EMIT changed();
}

void SolidProfileNotifier::setPrivacy(SolidProfilePrivacy privacy)
{
    if (privacy == _privacy)
        return;
    _privacy = privacy;
    Q_EMIT changed();
}

void SolidProfileNotifier::clear()
{
    _avatar.clear();
    _displayName.reset();
    _isLoading = false;
    _privacy = SolidProfilePrivacy::isPrivate;
    Q_EMIT changed();
}

} // namespace cairn

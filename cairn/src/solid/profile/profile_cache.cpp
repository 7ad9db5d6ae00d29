// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/profile/profile_cache.h"

#include "cairn/src/solid/utils/logging.h"
#include "platform/errors.h"
#include "platform/preference_store.h"

namespace cairn {

namespace {

// Owner of the latest setName, setAvatar or setPrivacy call. It is kept only in memory for this
// process. clear() with an empty owner falls back to it, and does nothing while no set call has
// happened yet.
QString lastOwner;

// One preference key per field and owner, so each WebID and the local owner keep separate copies.
// The owner text is appended as it is.
QString nameKey(const QString &owner) { return QStringLiteral("trellis_profile_name_") + owner; }
QString avatarKey(const QString &owner) { return QStringLiteral("trellis_profile_avatar_") + owner; }
QString privacyKey(const QString &owner) { return QStringLiteral("trellis_profile_privacy_") + owner; }

// The device copy is a convenience: a store that fails is logged and the profile goes on.
template<typename F>
void guarded(const char *what, F work)
{
    // Exceptions from getting the store or from the work are logged under `what` and swallowed.
    // Readers then return their defaults: nullopt for name and privacy, empty bytes for the
    // avatar.
    try {
        work(platform::PreferenceStore::instance());
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote()
            << QStringLiteral("[SolidProfileCache] %1 failed: %2").arg(QLatin1String(what), platform::errorText(e));
    }
}

} // namespace

std::optional<QString> SolidProfileCache::name(const QString &owner)
{
    std::optional<QString> result;
    guarded("read", [&](auto &store) { result = store.getString(nameKey(owner)); });
    return result;
}

void SolidProfileCache::setName(const QString &owner, const std::optional<QString> &name)
{
    lastOwner = owner;
    guarded("write", [&](auto &store) {
        // A whitespace-only name counts as blank. A non-blank name is stored untrimmed.
        if (name && !name->trimmed().isEmpty())
            store.setString(nameKey(owner), *name);
        else
            store.remove(nameKey(owner));
    });
}

QByteArray SolidProfileCache::avatar(const QString &owner)
{
    QByteArray result;
    guarded("read", [&](auto &store) {
        // The store holds strings, so the picture is kept as Base64 text. The default decoding
        // skips characters that are not Base64 instead of failing.
        if (const auto text = store.getString(avatarKey(owner)))
            result = QByteArray::fromBase64(text->toLatin1());
    });
    return result;
}

void SolidProfileCache::setAvatar(const QString &owner, const QByteArray &bytes)
{
    lastOwner = owner;
    guarded("write", [&](auto &store) {
        if (bytes.isEmpty())
            store.remove(avatarKey(owner));
        else
            store.setString(avatarKey(owner), QString::fromLatin1(bytes.toBase64()));
    });
}

std::optional<SolidProfilePrivacy> SolidProfileCache::privacy(const QString &webId)
{
    std::optional<SolidProfilePrivacy> result;
    guarded("read", [&](auto &store) {
        if (const auto text = store.getString(privacyKey(webId)))
            result = *text == QStringLiteral("public") ? SolidProfilePrivacy::isPublic : SolidProfilePrivacy::isPrivate;
    });
    return result;
}

void SolidProfileCache::setPrivacy(const QString &webId, SolidProfilePrivacy privacy)
{
    lastOwner = webId;
    guarded("write", [&](auto &store) { store.setString(privacyKey(webId), privacyText(privacy)); });
}

void SolidProfileCache::clear(const QString &ownerRef)
{
    // For example, clear() after setAvatar with a WebID removes that WebID's three keys, while
    // clear("local") removes the local owner's keys whatever lastOwner holds.
    const QString owner = ownerRef.isEmpty() ? lastOwner : ownerRef;
    if (owner.isEmpty())
        return;
    guarded("clear", [&](auto &store) {
        // The three removals run inside one write transaction of the store.
        store.writeTransaction([&] {
            store.remove(nameKey(owner));
            store.remove(avatarKey(owner));
            store.remove(privacyKey(owner));
        });
    });
}

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

namespace cairn {

enum class SolidProfilePrivacy { isPrivate, isPublic };

QString privacyText(SolidProfilePrivacy privacy); // "private" or "public"

// The user's display name and picture as the screens show them, process-wide. Every
// change emits changed() once.
class SolidProfileNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString displayName READ displayNameText NOTIFY changed)
    Q_PROPERTY(bool hasDisplayName READ hasDisplayName NOTIFY changed)
    Q_PROPERTY(bool hasAvatar READ hasAvatar NOTIFY changed)
    // The picture as a data address, which an image element can show without a provider.
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY changed)
public:
    static SolidProfileNotifier &instance();

    const QByteArray &avatar() const { return _avatar; }
    const std::optional<QString> &displayName() const { return _displayName; }
    QString displayNameText() const { return _displayName.value_or(QString()); }
    bool isLoading() const { return _isLoading; }
    SolidProfilePrivacy privacy() const { return _privacy; }
    bool isPublic() const { return _privacy == SolidProfilePrivacy::isPublic; }
    bool hasAvatar() const { return !_avatar.isEmpty(); }
    bool hasDisplayName() const { return _displayName && !_displayName->trimmed().isEmpty(); }
    QString avatarUrl() const;

    void setAvatar(const QByteArray &bytes);
    void setDisplayName(const std::optional<QString> &name);
    void setLoading(bool loading);
    void setPrivacy(SolidProfilePrivacy privacy);
    void clear();

Q_SIGNALS:
    void changed();

private:
    QByteArray _avatar;
    std::optional<QString> _displayName;
    bool _isLoading = false;
    SolidProfilePrivacy _privacy = SolidProfilePrivacy::isPrivate;
};

} // namespace cairn

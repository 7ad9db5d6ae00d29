// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/profile/profile_notifier.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

// The user's display name and picture in the app's profile folder on the pod
// ("display-name.ttl" and "avatar.ttl"), encrypted while the profile is private and plain
// Turtle that anyone may read while it is public; and the device copy while logged out.
namespace cairn {

// The Turtle of the two profile files, and what is read back from them.
QString displayNameTurtle(const QString &subject, const QString &name);
QString avatarTurtle(const QString &subject, const QByteArray &png);
std::optional<QString> extractDisplayName(const QString &turtle);
QByteArray extractAvatarBytes(const QString &turtle);

// The profile folder's access control: the owner may do everything; while public,
// anyone may also read the files inside it (but not list the folder).
QString profileFolderAclTurtle(const QString &folderUrl, const QString &ownerWebId, SolidProfilePrivacy privacy);

class SolidProfileService {
public:
    static SolidProfileService &instance();

    QCoro::Task<> loadProfile(bool ifOwnerChanged = false);
    QCoro::Task<> saveDisplayName(QString name);
    QCoro::Task<> saveAvatar(QByteArray png);
    QCoro::Task<> deleteAvatar();
    QCoro::Task<> setPrivacy(SolidProfilePrivacy privacy);
    QCoro::Task<> ensureProfileFolder();
    void clearCache();

    bool folderReady() const { return _folderReady; }
    const QString &owner() const { return _owner; }

private:
    QCoro::Task<std::optional<QString>> loggedInWebId();
    QCoro::Task<> writeProfileFile(QString name, QString turtle, QString webId);
    QCoro::Task<> detectPrivacyFromPod(QString webId);
    QCoro::Task<> loadDisplayName(QString webId);
    QCoro::Task<> loadAvatar(QString webId);

    bool _folderReady = false;
    QString _owner;
};

} // namespace cairn

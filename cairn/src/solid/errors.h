// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/errors.h"

// The error kinds of pod storage. Each prints as "Kind: message"; callers tell an absent
// document from every other failure by ResourceNotExistException.
namespace cairn {

#define CAIRN_ERROR_KIND(Name)                                                                                         \
    class Name : public platform::Error {                                                                              \
    public:                                                                                                            \
        using platform::Error::Error;                                                                                  \
        QString kind() const override { return QStringLiteral(#Name); }                                                \
    };

// A general failure of the pod library, with a message only.
CAIRN_ERROR_KIND(Exception)
CAIRN_ERROR_KIND(NotLoggedInException)
CAIRN_ERROR_KIND(ResourceNotExistException)
CAIRN_ERROR_KIND(AccessForbiddenException)
CAIRN_ERROR_KIND(AccessFailedException)
CAIRN_ERROR_KIND(SecurityKeyVerificationException)
// The account API of a Community Solid Server.
CAIRN_ERROR_KIND(CssAccountApiNotSupportedException)
CAIRN_ERROR_KIND(CssEmailAlreadyRegisteredException)
CAIRN_ERROR_KIND(CssWrongCredentialsException)
// Backups and the app's key file.
CAIRN_ERROR_KIND(InvalidBackupFileException)
CAIRN_ERROR_KIND(AppEncryptionNotSetupException)

#undef CAIRN_ERROR_KIND

// A backup made by another app: restoring it would fill this app's folder with files it
// cannot read.
class BackupAppMismatchException : public platform::Error {
public:
    BackupAppMismatchException(QString backupAppId, QString currentAppId)
        : platform::Error(QStringLiteral("backup was created by \"") + backupAppId
                          + QStringLiteral("\" but this application is \"") + currentAppId + QLatin1Char('"'))
        , backupAppId(std::move(backupAppId))
        , currentAppId(std::move(currentAppId))
    {}
    QString kind() const override { return QStringLiteral("BackupAppMismatchException"); }
    const QString backupAppId;
    const QString currentAppId;
};

} // namespace cairn

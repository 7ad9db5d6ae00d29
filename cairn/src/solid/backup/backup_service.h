// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/backup/backup_format.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QString>

// Saves the app's data folder on the pod into one encrypted file on the device, and
// restores such a file into the data folder of this or another pod.
namespace cairn {

struct SolidBackupExport {
    QByteArray bytes;
    QString fileName;
    int fileCount = 0;
};

struct SolidBackupImport {
    int restoredCount = 0;
    QMap<QString, QString> failures; // path -> error text
};

class SolidBackupService {
public:
    static SolidBackupService &instance();

    // The app's folder name on the pod; fails when there is none.
    static QString currentAppId();

    QCoro::Task<SolidBackupExport> exportBackup(QString securityKey);
    SolidBackupHeader inspect(const QByteArray &bytes) const { return inspectBackupFile(bytes); }
    QCoro::Task<bool> isSameApplication(SolidBackupHeader header);
    // Checks both keys and the whole backup before the pod is touched; then writes every
    // entry and removes the files the backup does not hold.
    QCoro::Task<SolidBackupImport> importBackup(QString currentKey, SolidBackupHeader header, QString originalKey);
    bool verifyOriginalKey(const SolidBackupHeader &header, const QString &originalKey) const
    {
        return backupKeyMatches(header, originalKey);
    }
};

} // namespace cairn

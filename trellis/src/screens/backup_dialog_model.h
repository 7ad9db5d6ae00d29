// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/backup/backup_format.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace trellis {

// What the backup dialog decides, step by step: each step either says what the dialog must
// ask next (a key, a file, a confirmation) through a signal, or ends with a message under
// the Export or Import heading. The window only asks and hands the answers back.
class SolidBackupDialogModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidBackupDialogModel)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString exportMessage READ exportMessage NOTIFY changed)
    Q_PROPERTY(bool exportIsError READ exportIsError NOTIFY changed)
    Q_PROPERTY(QString importMessage READ importMessage NOTIFY changed)
    Q_PROPERTY(bool importIsError READ importIsError NOTIFY changed)
public:
    explicit SolidBackupDialogModel(QObject *parent = nullptr);

    bool busy() const { return _busy; }
    const QString &exportMessage() const { return _exportMessage; }
    bool exportIsError() const { return _exportIsError; }
    const QString &importMessage() const { return _importMessage; }
    bool importIsError() const { return _importIsError; }

    Q_INVOKABLE void exportPressed();
    Q_INVOKABLE void exportWithKey(const QString &securityKey);
    Q_INVOKABLE void saveTo(const QUrl &file);
    Q_INVOKABLE void saveCancelled();

    Q_INVOKABLE void importPressed();
    Q_INVOKABLE void importConfirmed(bool confirmed);
    Q_INVOKABLE void openBackup(const QUrl &file);
    Q_INVOKABLE void importCancelled();
    Q_INVOKABLE void importWithKeys(const QString &originalKey, const QString &currentKey);
    // Ends the program after a restore: the restored lists are read at the next start.
    Q_INVOKABLE void closeApp();

    // "1 file", "2 files".
    static QString files(int count);

Q_SIGNALS:
    void changed();
    void exportKeyNeeded();
    void saveFileNeeded(const QString &suggestedName);
    void importConfirmNeeded();
    void backupFileNeeded();
    void importKeysNeeded(const QString &text);
    void restoreFinished(const QString &text);

private:
    void setExportMessage(const QString &text, bool error);
    void setImportMessage(const QString &text, bool error);
    void setBusy(bool busy);
    void importFailed(std::exception_ptr failure);

    bool _busy = false;
    QString _exportMessage;
    bool _exportIsError = false;
    QString _importMessage;
    bool _importIsError = false;
    QByteArray _pendingBytes;
    QString _pendingName;
    int _pendingCount = 0;
    cairn::SolidBackupHeader _pendingHeader;
};

} // namespace trellis

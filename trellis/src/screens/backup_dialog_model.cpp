// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/backup_dialog_model.h"

#include "cairn/src/solid/backup/backup_service.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "platform/continuation.h"
#include "trellis/src/utils/logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

namespace trellis {

namespace {

// Wraps file paths and app ids in double quotes inside the user's messages.
QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The sentence of a failure for the user: the message of one of our own errors, the text
// of anything else.
QString sentence(const std::exception &e)
{
    // A platform::Error contributes its own message; any other exception its what() text read as
    // UTF-8.
    if (const auto *error = dynamic_cast<const platform::Error *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

QString differentApp(const QString &appId)
{
    return SolidBackupDialogModel::tr(
               "This backup was created by a different application (%1) and cannot be restored here.")
        .arg(quoted(appId));
}

// The file's header, checked against this app; every throw here reaches importFailed through
// openBackup's failure branch.
QCoro::Task<cairn::SolidBackupHeader> readBackup(QUrl file)
{
    QFile input(file.toLocalFile());
    if (!input.open(QIODevice::ReadOnly))
        throw platform::Error(input.errorString());
    // One byte past the limit is enough to know the file is too large to be a backup.
    const QByteArray bytes = input.read(cairn::maxBackupFileBytes + 1);
    auto &service = cairn::SolidBackupService::instance();
    const cairn::SolidBackupHeader header = service.inspect(bytes);
    // The mismatch carries both app ids; importFailed turns it into the different-application
    // sentence.
    if (!(co_await service.isSameApplication(header)))
        throw cairn::BackupAppMismatchException(header.appId, cairn::SolidBackupService::currentAppId());
    co_return header;
}

} // namespace

SolidBackupDialogModel::SolidBackupDialogModel(QObject *parent) : QObject(parent) {}

// For example 1 gives "1 file" and 3 gives "3 files".
QString SolidBackupDialogModel::files(int count) { return count == 1 ? tr("1 file") : tr("%1 files").arg(count); }

// Both message setters and setBusy emit the one changed signal that QML reads all properties by.
void SolidBackupDialogModel::setExportMessage(const QString &text, bool error)
{
    _exportMessage = text;
    _exportIsError = error;
    Q_EMIT changed();
}

void SolidBackupDialogModel::setImportMessage(const QString &text, bool error)
{
    _importMessage = text;
    _importIsError = error;
    Q_EMIT changed();
}

void SolidBackupDialogModel::setBusy(bool busy)
{
    _busy = busy;
    Q_EMIT changed();
}

// Export runs exportPressed, exportKeyNeeded, exportWithKey, saveFileNeeded, then saveTo or
// saveCancelled.
void SolidBackupDialogModel::exportPressed()
{
    platform::then(
        cairn::sessionIsUserLoggedIn(), this,
        [this](bool loggedIn) {
            if (loggedIn)
                Q_EMIT exportKeyNeeded();
            else
                setExportMessage(tr("You must be logged in to create a backup."), true);
        },
        [this](std::exception_ptr) { setExportMessage(tr("You must be logged in to create a backup."), true); });
}

void SolidBackupDialogModel::exportWithKey(const QString &securityKey)
{
    setBusy(true);
    // The previous outcome is cleared so the dialog shows nothing while the backup is made.
    setExportMessage(QString(), false);
    platform::then(
        cairn::SolidBackupService::instance().exportBackup(securityKey), this,
        [this](cairn::SolidBackupExport saved) {
            // The bytes are held only until the user picks a file; saveTo and saveCancelled both
            // drop them.
            _pendingBytes = saved.bytes;
            _pendingCount = saved.fileCount;
            _pendingName = saved.fileName;
            Q_EMIT saveFileNeeded(saved.fileName);
        },
        [this](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const cairn::SecurityKeyVerificationException &) {
                // A wrong key gets its own sentence; any other failure is prefixed with "Backup
                // failed:".
                setExportMessage(tr("Incorrect security key."), true);
            } catch (const std::exception &e) {
                setExportMessage(tr("Backup failed: %1").arg(sentence(e)), true);
            }
            // Busy is cleared here only on failure; on success it stays set until the save dialog
            // answers.
            setBusy(false);
        });
}

void SolidBackupDialogModel::saveTo(const QUrl &file)
{
    const QString path = file.toLocalFile();
    QSaveFile output(path);
    // Open, a full write and commit must all succeed; a short write counts as failure, and
    // QSaveFile leaves an existing file unchanged unless commit succeeds.
    const bool written =
        output.open(QIODevice::WriteOnly) && output.write(_pendingBytes) == _pendingBytes.size() && output.commit();
    if (written)
        setExportMessage(tr("Backed up %1 to %2.").arg(files(_pendingCount), quoted(path)), false);
    else
        setExportMessage(tr("Backup failed: %1").arg(output.errorString()), true);
    _pendingBytes.clear();
    setBusy(false);
}

void SolidBackupDialogModel::saveCancelled()
{
    _pendingBytes.clear();
    setExportMessage(tr("Backup cancelled."), false);
    setBusy(false);
}

// Import runs importPressed, importConfirmNeeded, importConfirmed, backupFileNeeded, openBackup,
// importKeysNeeded, then importWithKeys and restoreFinished.
void SolidBackupDialogModel::importPressed()
{
    platform::then(
        cairn::sessionIsUserLoggedIn(), this,
        [this](bool loggedIn) {
            if (loggedIn)
                Q_EMIT importConfirmNeeded();
            else
                setImportMessage(tr("You must be logged in to restore a backup."), true);
        },
        [this](std::exception_ptr) { setImportMessage(tr("You must be logged in to restore a backup."), true); });
}

void SolidBackupDialogModel::importConfirmed(bool confirmed)
{
    if (!confirmed) {
        setImportMessage(tr("Import cancelled."), false);
        return;
    }
    // Busy is set before the file is chosen; importCancelled, importFailed or a finished restore
    // clear it.
    setBusy(true);
    setImportMessage(QString(), false);
    Q_EMIT backupFileNeeded();
}

void SolidBackupDialogModel::importCancelled()
{
    setImportMessage(tr("Import cancelled."), false);
    setBusy(false);
}

// The shared failure path of openBackup and importWithKeys: the three backup errors show their own
// text, anything else is prefixed "Restore failed:", and busy is always cleared.
void SolidBackupDialogModel::importFailed(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const cairn::BackupAppMismatchException &e) {
        setImportMessage(differentApp(e.backupAppId), true);
    } catch (const cairn::SecurityKeyVerificationException &e) {
        setImportMessage(e.message(), true);
    } catch (const cairn::InvalidBackupFileException &e) {
        setImportMessage(e.message(), true);
    } catch (const std::exception &e) {
        setImportMessage(tr("Restore failed: %1").arg(sentence(e)), true);
    }
    setBusy(false);
}

void SolidBackupDialogModel::openBackup(const QUrl &file)
{
    platform::then(
        readBackup(file), this,
        [this](cairn::SolidBackupHeader header) {
            // The header is kept for importWithKeys, which sends it back with both keys.
            _pendingHeader = header;
            Q_EMIT importKeysNeeded(
                tr("This backup holds %1. Enter the original security key it was created with, and the current "
                   "security key for this Pod. Restoring overwrites the contents of this app's data folder, after "
                   "which the app closes and you open it again.")
                    .arg(files(int(header.fileCount))));
        },
        [this](std::exception_ptr failure) { importFailed(failure); });
}

void SolidBackupDialogModel::importWithKeys(const QString &originalKey, const QString &currentKey)
{
    platform::then(
        cairn::SolidBackupService::instance().importBackup(currentKey, _pendingHeader, originalKey), this,
        [this](cairn::SolidBackupImport restored) {
            // For example 3 restored with 2 failures gives "Restored 3 files (2 skipped)." and is
            // shown as an error.
            QString text = tr("Restored %1").arg(files(restored.restoredCount));
            if (!restored.failures.isEmpty())
                text += tr(" (%1 skipped)").arg(restored.failures.size());
            text += QLatin1Char('.');
            setImportMessage(text, !restored.failures.isEmpty());
            setBusy(false);
            Q_EMIT restoreFinished(text);
        },
        [this](std::exception_ptr failure) { importFailed(failure); });
}

void SolidBackupDialogModel::closeApp()
{
    qCInfo(lcTrellis).noquote() << "[SolidBackupDialog] closing after a restore";
    // Exit code 0 ends the event loop, as the import message told the user the app would close.
    QCoreApplication::exit(0);
}

} // namespace trellis

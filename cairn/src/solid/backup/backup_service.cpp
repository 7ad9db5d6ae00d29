// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/backup/backup_service.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/logging.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/verify_app_key.h"
#include "platform/crypto.h"

#include <QSet>
#include <QUrl>

namespace cairn {

namespace {

// Paths found under the data folder, split by whether they were stored as chunked large files.
struct DataFiles {
    QStringList normal; // paths relative to the data folder
    QStringList large;
};

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A listed member's name: servers write the members relative to the container, but an
// absolute one is accepted when it lies directly inside it.
QString memberName(const QString &containerUrl, QString iri)
{
    // The prefix is cut only when it matches, so a relative member passes unchanged. The trailing
    // slash is dropped, so "sub/" and the full URL ending in "sub/" both give "sub".
    if (iri.startsWith(containerUrl))
        iri = iri.mid(containerUrl.size());
    if (iri.endsWith(QLatin1Char('/')))
        iri.chop(1);
    return iri;
}

// Depth first, in listing order, without recursion: each container's large files, then
// its files, then each sub-container in turn.
QCoro::Task<DataFiles> collectFiles(QString rootUrl)
{
    DataFiles found;
    // A stack of pairs: a container URL and its path relative to the data folder. The root has the
    // empty prefix.
    std::vector<std::pair<QString, QString>> pending{{rootUrl, QString()}};
    while (!pending.empty()) {
        auto [url, prefix] = pending.back();
        pending.pop_back();
        // The trailing slash makes memberName's prefix cut and the url + name joins below agree.
        if (!url.endsWith(QLatin1Char('/')))
            url += QLatin1Char('/');
        const ContainerListing listing = co_await getResourcesInContainer(url);
        QSet<QString> largeNames;
        QStringList subContainers;
        for (const QString &iri : listing.subDirs) {
            const QString name = memberName(url, iri);
            // Names that are empty, or that still hold a slash because they are not directly
            // inside this container, are ignored.
            if (name.isEmpty() || name.contains(QLatin1Char('/')))
                continue;
            if (name.size() > 8 && name.startsWith(QLatin1Char('.')) && name.endsWith(QStringLiteral(".chunks"))) {
                const QString file = name.mid(1, name.size() - 8);
                largeNames.insert(file);
                found.large << prefix + file;
            } else {
                subContainers << name;
            }
        }
        for (const QString &iri : listing.files) {
            const QString name = memberName(url, iri);
            // Access-control and description documents are never collected, in line with
            // backupPathProblem refusing to restore them.
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.endsWith(QStringLiteral(".acl"))
                || name.endsWith(QStringLiteral(".meta")))
                continue;
            // A ".ttl" file beside a large file's chunk folder belongs to it. With the large file
            // "notes", the file "notes.ttl" is skipped.
            if (name.endsWith(QStringLiteral(".ttl")) && largeNames.contains(name.chopped(4)))
                continue;
            found.normal << prefix + name;
        }
        // Pushed in reverse so that pop_back visits the sub-containers in listing order.
        for (auto it = subContainers.crbegin(); it != subContainers.crend(); ++it)
            pending.emplace_back(url + *it + QLatin1Char('/'), prefix + *it + QLatin1Char('/'));
    }
    co_return found;
}

} // namespace

// A function-local static, created on first use.
SolidBackupService &SolidBackupService::instance()
{
    static SolidBackupService service;
    return service;
}

QString SolidBackupService::currentAppId()
{
    // The app id is the first "/"-separated segment of the data folder path. A path beginning with
    // "/" gives an empty id and fails.
    const QString id = getDataDirPath().section(QLatin1Char('/'), 0, 0);
    if (id.isEmpty())
        throw Exception(QStringLiteral("Unable to determine the current application name."));
    return id;
}

// The key is verified against the app folder before the data is listed, so a wrong key fails
// before anything is read. Files that cannot be read are logged and left out.
QCoro::Task<SolidBackupExport> SolidBackupService::exportBackup(QString securityKey)
{
    if (!(co_await sessionIsUserLoggedIn()))
        throw Exception(QStringLiteral("You must be logged in to create a backup."));
    const QString appId = currentAppId();
    const QString appUrl = co_await getDirUrl(appDirName());
    const QString dataUrl = co_await getDirUrl(getDataDirPath());
    co_await verifyAppSecurityKey(appUrl, securityKey);

    const DataFiles files = co_await collectFiles(dataUrl);
    std::vector<BackupEntry> entries;
    // This app never stores a file in chunks; one found on the pod is named in the log
    // rather than carried half-understood.
    for (const QString &path : files.large)
        qCInfo(lcCairn).noquote() << QStringLiteral("[SolidBackupService] skipping ") + quoted(path)
                                         + QStringLiteral(": large files are not supported");
    for (const QString &path : files.normal) {
        const QString url = dataUrl + path;
        try {
            const QByteArray raw = co_await getResource(url);
            BackupEntry entry;
            entry.path = path;
            // Only ".ttl" files are tested for encryption, and the test uses the raw bytes. The
            // stored content comes from readPod for the same URL, not from those bytes.
            entry.encrypted = url.toLower().endsWith(QStringLiteral(".ttl"))
                              && readEncryptedFile(url, QString::fromUtf8(raw)).has_value();
            entry.content = co_await readPod(url, PathType::absoluteUrl);
            entries.push_back(std::move(entry));
        } catch (const std::exception &e) {
            qCInfo(lcCairn).noquote() << QStringLiteral("[SolidBackupService] skipping ") + quoted(path)
                                             + QStringLiteral(": ") + platform::errorText(e);
        }
    }

    BackupFileInput input;
    input.appId = appId;
    input.appUrl = dataUrl;
    // One timestamp serves both the header, in UTC, and the file name, in local time.
    input.createdAt = QDateTime::currentDateTimeUtc();
    input.entries = entries;
    input.securityKey = securityKey;
    SolidBackupExport result;
    // Counts only the entries that were read, not the skipped ones.
    result.fileCount = int(entries.size());
    result.fileName = backupFileName(appId, input.createdAt.toLocalTime());
    result.bytes = co_await encodeBackupFile(std::move(input));
    co_return result;
}

QCoro::Task<bool> SolidBackupService::isSameApplication(SolidBackupHeader header)
{
    // An empty id in the header never matches. currentAppId is then not called, so it cannot
    // throw.
    co_return !header.appId.isEmpty() && header.appId == currentAppId();
}

// The app and both keys are checked first, so a mismatched backup or a wrong key leaves the pod
// untouched.
QCoro::Task<SolidBackupImport> SolidBackupService::importBackup(QString currentKey, SolidBackupHeader header,
                                                                QString originalKey)
{
    if (!(co_await sessionIsUserLoggedIn()))
        throw Exception(QStringLiteral("You must be logged in to restore a backup."));
    const QString appId = currentAppId();
    // The ids are compared exactly, case included.
    if (header.appId != appId)
        throw BackupAppMismatchException(header.appId, appId);
    const BackupKeys originalKeys =
        co_await deriveBackupKeys(originalKey, QByteArray::fromBase64(header.salt.toLatin1()));
    // The same fingerprint test as backupKeyMatches, but on keys derived off the event thread.
    if (!platform::crypto::constantTimeEquals(originalKeys.fingerprint.toBase64(), header.keyFingerprint.toLatin1()))
        throw SecurityKeyVerificationException(QStringLiteral("The original security key does not match this backup."));
    const QString appUrl = co_await getDirUrl(appDirName());
    // The current key is checked against this pod's app folder. It may differ from the original
    // key when restoring into another pod.
    co_await verifyAppSecurityKey(appUrl, currentKey);

    // The whole backup is decrypted and every entry checked before anything is written.
    const std::vector<BackupEntry> entries = co_await decryptBackupPayload(header, originalKey);
    // The paths the backup restores; later used to find the files in the folder that the backup
    // does not hold.
    QSet<QString> backupPaths;
    for (const BackupEntry &entry : entries)
        backupPaths.insert(entry.path);

    // Writing re-encrypts with this pod's keys, which needs the current key in the cache.
    co_await KeyManager::setSecurityKey(currentKey);

    const QString dataUrl = co_await getDirUrl(getDataDirPath());
    DataFiles current;
    try {
        // A failed listing is logged and treated as an empty folder. Nothing is then removed, but
        // the writes still go ahead.
        current = co_await collectFiles(dataUrl);
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[SolidBackupService] nothing to list at ") + quoted(dataUrl)
                                         + QStringLiteral(": ") + platform::errorText(e);
    }

    // Entries are written before anything is removed: a restore that breaks off half-way
    // then leaves the old files beside the new ones instead of an emptied folder.
    SolidBackupImport result;
    for (const BackupEntry &entry : entries) {
        try {
            // Large entries are counted as failures, never as restored files.
            if (entry.large)
                throw Exception(QStringLiteral("Large files are not supported by this application."));
            WritePodOptions options;
            options.encrypted = entry.encrypted;
            // Overwriting replaces a file already at the same path.
            options.overwrite = true;
            options.pathType = PathType::relativeToData;
            co_await writePod(entry.path, entry.content, options);
            ++result.restoredCount;
        } catch (const std::exception &e) {
            const QString error = platform::errorText(e);
            // Failures are kept per path, so a path that appears twice in the backup keeps only
            // its last error.
            result.failures.insert(entry.path, error);
            qCInfo(lcCairn).noquote() << QStringLiteral("[SolidBackupService] failed to restore ") + quoted(entry.path)
                                             + QStringLiteral(": ") + error;
        }
    }

    QStringList stale;
    // Stale files are those on the pod before the restore that the backup lacks. Large ones are
    // included, so they are reported in the log.
    for (const QString &path : current.normal + current.large)
        if (!backupPaths.contains(path))
            stale << path;
    for (const QString &path : stale) {
        try {
            if (current.large.contains(path))
                throw Exception(QStringLiteral("Large files are not supported by this application."));
            const QString url = dataUrl + path;
            // Protected files are left in place and only logged.
            if (isFileProtected(url))
                throw Exception(QStringLiteral("Delete protected file is not allowed"));
            co_await deleteResource(url);
            // The individual key is removed only after its file is deleted; if the deletion
            // throws, the key stays. Removal errors go only to the log, never to result.failures.
            co_await KeyManager::removeIndividualKey(extractResourcePathFromUrl(url));
        } catch (const std::exception &e) {
            qCInfo(lcCairn).noquote() << QStringLiteral("[SolidBackupService] could not remove ") + quoted(path)
                                             + QStringLiteral(": ") + platform::errorText(e);
        }
    }
    co_return result;
}

} // namespace cairn

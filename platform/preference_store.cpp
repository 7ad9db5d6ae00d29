// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/preference_store.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <cstring>
#include <memory>

namespace platform {

namespace {
// Left open at exit on purpose: Qt SQL's own globals are gone by the time static
// destructors run, and SQLite needs no closing to keep committed data.
PreferenceStore *&shared()
{
    static PreferenceStore *store = nullptr;
    return store;
}

// A failed write in words the user can act on: a full disk and a read-only folder are the
// two that happen to people.
QString storageSentence(const QSqlError &error)
{
    const QString text = error.text();
    const QString code = error.nativeErrorCode();
    if (code == u"13" || text.contains(QStringLiteral("disk is full"), Qt::CaseInsensitive))
        return QCoreApplication::translate("PreferenceStore", "The disk is full, so the change could not be stored.");
    if (code == u"8" || text.contains(QStringLiteral("readonly"), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("read-only"), Qt::CaseInsensitive))
        return QCoreApplication::translate("PreferenceStore",
                                           "The data folder is read-only, so the change could not be stored.");
    return QStringLiteral("Preference store: ") + text;
}

void check(bool ok, const QSqlQuery &q)
{
    if (!ok)
        throw StorageError(storageSentence(q.lastError()));
}

// Lists of what someone reads are nobody else's business: the folder is the owner's alone
// and so are the database and its journal files, whatever the umask says.
void makePrivate(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QFileInfo::exists(filePath)) {
        QFile create(filePath);
        if (create.open(QIODevice::WriteOnly))
            create.close();
    }
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(filePath + suffix))
            QFile::setPermissions(filePath + suffix, QFile::ReadOwner | QFile::WriteOwner);
}

bool readable(QSqlDatabase &db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT count(*) FROM preferences"));
}
} // namespace

QString PreferenceStore::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tidings");
}

PreferenceStore &PreferenceStore::instance()
{
    auto &store = shared();
    if (!store)
        store = new PreferenceStore(dataFolder() + QStringLiteral("/preferences.sqlite"));
    return *store;
}

void PreferenceStore::reopen()
{
    delete shared();
    shared() = nullptr;
}

PreferenceStore::PreferenceStore(const QString &filePath)
    : _path(filePath)
    , _connection(QStringLiteral("prefs-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    // SQLite gives its journal files the mode of the database file, so a private database
    // keeps them private too.
    makePrivate(filePath);
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    bool ready = db.open();
    if (ready) {
        QSqlQuery q(db);
        // WAL keeps readers of the other running copy unblocked, and with synchronous=FULL a
        // committed write survives a power cut.
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        ready = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)"))
                && readable(db);
    }
    // A full disk or a read-only folder must not hide what is stored: read what can be read,
    // and let each write say why it failed. Without room for the journal's shared memory,
    // the file is read as it stands.
    for (const QString &options : {QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"),
                                   QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")}) {
        if (ready)
            break;
        db.close();
        const bool uri = options.contains(QStringLiteral("URI"));
        db.setDatabaseName(uri ? QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded)
                                     + QStringLiteral("?immutable=1")
                               : filePath);
        db.setConnectOptions(options);
        ready = db.open() && readable(db);
        _readOnly = ready;
    }
    if (_readOnly) {
        // Say which of the two it is, where the folder tells.
        const QStorageInfo volume(QFileInfo(filePath).absolutePath());
        if (volume.isReadOnly())
            _readOnlyReason = QCoreApplication::translate(
                "PreferenceStore", "The data folder is read-only, so the change could not be stored.");
        else if (volume.isValid() && volume.bytesAvailable() < 64 * 1024)
            _readOnlyReason =
                QCoreApplication::translate("PreferenceStore", "The disk is full, so the change could not be stored.");
        else
            _readOnlyReason = QCoreApplication::translate(
                "PreferenceStore",
                "The data folder is read-only or the disk is full, so the change could not be stored.");
    }
    if (!ready)
        throw StorageError(QStringLiteral("Preference store: cannot open ") + filePath + QStringLiteral(": ")
                           + db.lastError().text());
}

PreferenceStore::~PreferenceStore()
{
    {
        auto db = QSqlDatabase::database(_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
}

QVariant PreferenceStore::read(const QString &key) const
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT value FROM preferences WHERE key = ?"));
    q.addBindValue(key);
    check(q.exec(), q);
    if (!q.next())
        return {};
    // A present key never reads as absent: SQLite may hand an empty text back as NULL.
    const QVariant v = q.value(0);
    return v.isNull() ? QVariant(QStringLiteral("")) : v;
}

void PreferenceStore::transaction(const char *begin, const std::function<void()> &work)
{
    if (_depth > 0) {
        work();
        return;
    }
    auto db = QSqlDatabase::database(_connection);
    QSqlQuery q(db);
    if (!_readOnly || std::strcmp(begin, "BEGIN") == 0)
        check(q.exec(QString::fromLatin1(begin)), q);
    else
        throw StorageError(_readOnlyReason);
    ++_depth;
    try {
        work();
    } catch (...) {
        --_depth;
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
    --_depth;
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = q.lastError();
        QSqlQuery rollback(db);
        rollback.exec(QStringLiteral("ROLLBACK"));
        throw StorageError(storageSentence(error));
    }
}

void PreferenceStore::writeTransaction(const std::function<void()> &work) { transaction("BEGIN IMMEDIATE", work); }

void PreferenceStore::readTransaction(const std::function<void()> &work) { transaction("BEGIN", work); }

bool PreferenceStore::changedElsewhere()
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    if (!q.exec(QStringLiteral("PRAGMA data_version")) || !q.next())
        return false;
    const qlonglong version = q.value(0).toLongLong();
    const bool changed = _dataVersion && *_dataVersion != version;
    _dataVersion = version;
    return changed;
}

void PreferenceStore::write(const QString &key, const QVariant &value)
{
    if (_readOnly)
        throw StorageError(_readOnlyReason);
    QSqlQuery q(QSqlDatabase::database(_connection));
    if (value.isValid()) {
        q.prepare(QStringLiteral("INSERT INTO preferences (key, value) VALUES (?, ?) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
        q.addBindValue(key);
        q.addBindValue(value);
    } else {
        q.prepare(QStringLiteral("DELETE FROM preferences WHERE key = ?"));
        q.addBindValue(key);
    }
    check(q.exec(), q);
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    const QVariant v = read(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    const QVariant v = read(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toLongLong() != 0;
}

std::optional<double> PreferenceStore::getNumber(const QString &key) const
{
    const QVariant v = read(key);
    if (!v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool PreferenceStore::contains(const QString &key) const { return read(key).isValid(); }

void PreferenceStore::setString(const QString &key, const QString &value) { write(key, value); }
void PreferenceStore::setBool(const QString &key, bool value) { write(key, qlonglong(value ? 1 : 0)); }
void PreferenceStore::setNumber(const QString &key, double value) { write(key, value); }
void PreferenceStore::remove(const QString &key) { write(key, QVariant()); }

} // namespace platform

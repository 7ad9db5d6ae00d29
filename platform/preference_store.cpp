#include "platform/preference_store.h"
#include "platform/errors.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>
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

void check(bool ok, const QSqlQuery &q)
{
    if (!ok)
        throw StorageError(QStringLiteral("Preference store: ") + q.lastError().text());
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
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw StorageError(QStringLiteral("Preference store: cannot open ") + filePath + QStringLiteral(": ")
                           + db.lastError().text());
    QSqlQuery q(db);
    // WAL keeps readers of the other running copy unblocked, and with synchronous=FULL a
    // committed write survives a power cut.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    check(q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)")), q);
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

void PreferenceStore::write(const QString &key, const QVariant &value)
{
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

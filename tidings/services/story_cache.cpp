// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/story_cache.h"
#include "tidings/utils/logging.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace tidings {

namespace {

// A small binary layout of our own: the cache is read on every start, before the first
// story can show, and Qt's data stream reads it several times faster than JSON would be
// parsed. Bumped with any change of layout; files of another version are not used.
constexpr quint32 kMagic = 0x54445343; // "TDSC"
constexpr quint32 kVersion = 1;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

const QString &suffix()
{
    static const QString text = QStringLiteral(".cache");
    return text;
}

// The file name comes from a hash of the address, never from the address itself, so that
// no feed address can name a path.
QString fileName(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(32))
           + suffix();
}

} // namespace

StoryCache::StoryCache(QString folder) : _folder(std::move(folder)) {}

QString StoryCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tidings");
}

QString StoryCache::folder() const
{
    if (_folder.isEmpty())
        _folder = defaultFolder();
    return _folder;
}

QString StoryCache::filePath(const QString &url) const { return folder() + u'/' + fileName(url); }

std::shared_ptr<const CachedFeed> StoryCache::find(const QString &url)
{
    const auto it = _entries.constFind(url);
    if (it != _entries.constEnd())
        return *it;
    auto entry = readFile(url);
    _entries.insert(url, entry);
    return entry;
}

std::shared_ptr<const CachedFeed> StoryCache::readFile(const QString &url) const
{
    const QString path = filePath(url);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr; // never cached, or the cache was deleted
    const QByteArray bytes = file.readAll();
    file.close();
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0, count = 0;
    QString storedUrl;
    auto entry = std::make_shared<CachedFeed>();
    in >> magic >> version;
    if (magic == kMagic && version == kVersion) {
        in >> storedUrl >> entry->title >> entry->validators.etag >> entry->validators.lastModified >> count;
        // Each story takes at least 20 bytes, so a count the file cannot hold stops here
        // rather than in a huge allocation.
        if (in.status() == QDataStream::Ok && storedUrl == url && count <= bytes.size() / 20) {
            entry->stories.reserve(count);
            for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
                QString title, link, summary;
                bool dated = false, pictured = false;
                qint64 published = 0;
                QString picture;
                in >> title >> link >> summary >> dated >> published >> pictured >> picture;
                std::optional<platform::Instant> when;
                if (dated)
                    when = platform::Instant(std::chrono::microseconds(published));
                entry->stories.emplace_back(std::move(title), std::move(link), QString(), std::move(summary), when,
                                            pictured ? std::optional<QString>(std::move(picture)) : std::nullopt);
            }
            if (in.status() == QDataStream::Ok && in.atEnd())
                return entry;
        }
    }
    // Torn by a crash, written by another version, or edited: the next read rebuilds it.
    qCInfo(lcNews).noquote() << "[StoryCache] unreadable cache file removed:" << path;
    QFile::remove(path);
    return nullptr;
}

void StoryCache::store(const QString &url, CachedFeed feed)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << kMagic << kVersion << url << feed.title << feed.validators.etag << feed.validators.lastModified
            << quint32(feed.stories.size());
        for (const Story &s : feed.stories)
            out << s.title() << s.link() << s.summary() << s.published().has_value()
                << qint64(s.published() ? s.published()->time_since_epoch().count() : 0) << s.imageUrl().has_value()
                << s.imageUrl().value_or(QString());
    }
    _entries.insert(url, std::make_shared<const CachedFeed>(std::move(feed)));

    const QString dir = folder();
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Written whole or not at all: a reader (this program's next start, or the other copy
    // running now) sees the old file or the new one, never half of one.
    QSaveFile file(filePath(url));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit())
        qCInfo(lcNews).noquote() << "[StoryCache] could not write" << file.fileName() << file.errorString();
}

void StoryCache::keepOnly(const std::vector<Feed> &feeds)
{
    QSet<QString> listed;
    QSet<QString> names;
    for (const Feed &feed : feeds) {
        listed.insert(feed.url());
        names.insert(fileName(feed.url()));
    }
    for (auto it = _entries.begin(); it != _entries.end();)
        it = listed.contains(it.key()) ? std::next(it) : _entries.erase(it);
    const QDateTime weekAgo = QDateTime::currentDateTimeUtc().addDays(-7);
    const QDir dir(folder());
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*") + suffix()}, QDir::Files))
        if (!names.contains(info.fileName()) && info.lastModified().toUTC() < weekAgo)
            QFile::remove(info.filePath());
}

} // namespace tidings

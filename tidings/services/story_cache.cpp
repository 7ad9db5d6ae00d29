#include "tidings/services/story_cache.h"
#include "tidings/utils/logging.h"

#include "platform/errors.h"
#include "platform/json.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

using platform::Json;

namespace tidings {

namespace {

// Bumped when the file layout changes; files of another version are simply not used.
constexpr int kVersion = 1;

const QString &suffix()
{
    static const QString text = QStringLiteral(".json");
    return text;
}

// The file name comes from a hash of the address, never from the address itself, so that
// no feed address can name a path.
QString fileName(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex().left(32)) + suffix();
}

std::string headerText(const QByteArray &value) { return value.toStdString(); }

QByteArray headerBytes(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return QByteArray::fromStdString(it->get<std::string>());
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
    try {
        const Json json = Json::parse(bytes.constBegin(), bytes.constEnd());
        if (!json.is_object() || json.value("version", 0) != kVersion || json.value("url", std::string()) != url.toStdString())
            throw platform::FormatError(QStringLiteral("not a cache file of this feed"));
        auto entry = std::make_shared<CachedFeed>();
        entry->title = platform::optionalText(json, "title").value_or(QString());
        entry->validators = {headerBytes(json, "etag"), headerBytes(json, "lastModified")};
        const Json &stories = json.at("stories");
        if (!stories.is_array())
            throw platform::TypeError(QStringLiteral("stories"));
        entry->stories.reserve(stories.size());
        for (const Json &story : stories)
            entry->stories.push_back(Story::fromJson(story));
        return entry;
    } catch (const std::exception &e) {
        // Torn by a crash, written by another version, or edited: the next read rebuilds it.
        qCInfo(lcTidings).noquote() << "[StoryCache] unreadable cache file removed:" << path << platform::errorText(e);
        QFile::remove(path);
        return nullptr;
    }
}

void StoryCache::store(const QString &url, CachedFeed feed)
{
    Json stories = Json::array();
    for (const Story &s : feed.stories)
        stories.push_back(s.toJson());
    Json json = Json::object();
    json["version"] = kVersion;
    json["url"] = url.toStdString();
    json["title"] = feed.title.toStdString();
    if (!feed.validators.etag.isEmpty())
        json["etag"] = headerText(feed.validators.etag);
    if (!feed.validators.lastModified.isEmpty())
        json["lastModified"] = headerText(feed.validators.lastModified);
    json["stories"] = std::move(stories);
    _entries.insert(url, std::make_shared<const CachedFeed>(std::move(feed)));

    const QString dir = folder();
    if (!QFileInfo::exists(dir)) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const std::string text = json.dump();
    // Written whole or not at all: a reader (this program's next start, or the other copy
    // running now) sees the old file or the new one, never half of one.
    QSaveFile file(filePath(url));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        qCInfo(lcTidings).noquote() << "[StoryCache] could not write" << file.fileName() << file.errorString();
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

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/widgets/story_pictures.h"

#include "platform/continuation.h"
#include "platform/http_client.h"
#include "tidings/services/story_cache.h"
#include "tidings/utils/logging.h"

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tidings {

namespace {

// The pictures kept on disk: one PNG per address and size, the finished tile, so that a
// start decodes a few kilobytes instead of downloading and decoding the original again.
// Disposable like the rest of the cache folder. Only ever used on the one thread of
// filePool(), so that a write, a read and a trim never meet.
class PictureFiles {
public:
    PictureFiles(QString folder, qint64 cap) : _folder(std::move(folder)), _cap(cap) {}

    QImage read(const QString &key)
    {
        const QString path = pathOf(key);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QImageReader reader(&file, "png");
        const QImage image = reader.read();
        if (image.isNull()) {
            // Torn or edited: dropped, and the picture is fetched again.
            file.close();
            qCInfo(lcScreens).noquote() << "[StoryPictures] unreadable cached picture removed:" << path;
            forget(path);
            return {};
        }
        // The most recently shown pictures are the last to go when the cache is trimmed.
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        return image;
    }

    void write(const QString &key, const QImage &image)
    {
        if (!QFileInfo::exists(_folder)) {
            QDir().mkpath(_folder);
            QFile::setPermissions(_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (_total < 0)
            _total = measure();
        const QString path = pathOf(key);
        const qint64 before = QFileInfo(path).size();
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
            || !image.save(&file, "PNG") || !file.commit()) {
            qCInfo(lcScreens).noquote() << "[StoryPictures] could not write" << path << file.errorString();
            return;
        }
        _total += QFileInfo(path).size() - before;
        if (_total > _cap)
            trim(path);
    }

private:
    // The name comes from a hash of the address, never from the address itself.
    QString pathOf(const QString &key) const
    {
        return _folder + u'/'
               + QString::fromLatin1(
                   QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(40))
               + QStringLiteral(".png");
    }

    QFileInfoList files() const
    {
        return QDir(_folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Time | QDir::Reversed);
    }

    qint64 measure() const
    {
        qint64 total = 0;
        for (const QFileInfo &info : files())
            total += info.size();
        return total;
    }

    void forget(const QString &path)
    {
        const qint64 size = QFileInfo(path).size();
        if (QFile::remove(path) && _total >= 0)
            _total -= size;
    }

    // Oldest first, down to three quarters of the cap, so that not every new picture trims;
    // never the one just written, which may share its second with older ones.
    void trim(const QString &keep)
    {
        for (const QFileInfo &info : files()) {
            if (_total <= _cap / 4 * 3)
                break;
            if (info.filePath() != keep)
                forget(info.filePath());
        }
    }

    QString _folder;
    qint64 _cap;
    qint64 _total = -1; // unknown until the first write
};

// One thread for all the files of all caches: reads and writes of the same file never overlap.
QThreadPool &filePool()
{
    static auto *pool = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// The picture at `address`, from disk when it was made before, else downloaded, decoded off
// the event thread and then kept on disk. Null when it cannot be had.
QCoro::Task<QImage> loadPicture(std::shared_ptr<PictureFiles> files, QString address, QSize box, QString key)
{
    auto readJob = [files, key] { return files->read(key); };
    QFuture<QImage> reading = QtConcurrent::run(&filePool(), readJob);
    QImage cached = co_await reading;
    if (!cached.isNull())
        co_return cached;

    platform::HttpRequest request;
    request.url = QUrl(address, QUrl::StrictMode);
    request.maxBodyBytes = StoryPictures::maxDownloadBytes;
    platform::HttpResponse response = co_await platform::httpSend(std::move(request));
    if (response.status < 200 || response.status >= 300)
        co_return QImage();
    auto decodeJob = [body = std::move(response.body), box] { return StoryPictures::decode(body, box); };
    QFuture<QImage> decoding = QtConcurrent::run(decodeJob);
    QImage image = co_await decoding;
    if (!image.isNull())
        filePool().start([files, key, image] { files->write(key, image); });
    co_return image;
}

} // namespace

// The pictures already made, by address and size, and the fetches in flight, so that two
// tiles with the same picture cost one download. Lives on the event thread.
class PictureCache : public QObject {
public:
    using Done = std::function<void(const QImage &)>;

    PictureCache(const QString &folder, qint64 cap)
        : QObject(QCoreApplication::instance())
        , _files(std::make_shared<PictureFiles>(folder, cap))
    {
        _images.setMaxCost(64 * 1024); // 64 MB
    }

    void get(const QString &address, QSize box, Done done)
    {
        const QString key = address + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x')
                            + QString::number(box.height());
        if (const QImage *image = _images.object(key)) {
            done(*image);
            return;
        }
        auto &waiting = _waiting[key];
        waiting.push_back(std::move(done));
        if (waiting.size() > 1)
            return;
        if (!platform::isWebUrl(QUrl(address, QUrl::StrictMode))) {
            finish(key, {});
            return;
        }
        platform::then(
            loadPicture(_files, address, box, key), this,
            [this, key](QImage image) {
                if (!image.isNull())
                    _images.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
                finish(key, image);
            },
            [this, key, address](std::exception_ptr failure) {
                qCDebug(lcScreens).noquote()
                    << "[StoryPictures] no picture from" << address << platform::describe(failure);
                finish(key, {});
            });
    }

private:
    void finish(const QString &key, const QImage &image)
    {
        const auto waiting = _waiting.take(key);
        for (const auto &done : waiting)
            done(image);
    }

    std::shared_ptr<PictureFiles> _files;
    QCache<QString, QImage> _images;
    QHash<QString, std::vector<Done>> _waiting;
};

namespace {

class PictureResponse : public QQuickImageResponse {
public:
    PictureResponse(QPointer<PictureCache> cache, const QString &address, QSize box)
    {
        // The image loader asks from its own thread; the network and the cache live on the
        // event thread. The response moves there too, so that it is deleted where its
        // pointer is checked, never while the check runs.
        moveToThread(QCoreApplication::instance()->thread());
        QPointer<PictureResponse> self(this);
        // Queued even when asked on the event thread: finished must not fire before the
        // caller has had the response and connected to it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, cache, address, box] {
                if (!self)
                    return;
                if (!cache) {
                    Q_EMIT self->finished();
                    return;
                }
                cache->get(address, box, [self](const QImage &image) {
                    if (!self)
                        return;
                    self->_image = image;
                    Q_EMIT self->finished();
                });
            },
            Qt::QueuedConnection);
    }
    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(_image);
    }
    QString errorString() const override
    {
        return _image.isNull() ? QStringLiteral("The picture could not be loaded.") : QString();
    }

private:
    QImage _image;
};

} // namespace

StoryPictures::StoryPictures() : StoryPictures(defaultFolder(), defaultDiskCapBytes) {}

StoryPictures::StoryPictures(const QString &folder, qint64 diskCapBytes)
    : _cache(new PictureCache(folder, diskCapBytes))
{}

StoryPictures::~StoryPictures()
{
    if (_cache)
        _cache->deleteLater();
}

QString StoryPictures::defaultFolder() { return StoryCache::defaultFolder() + QStringLiteral("/pictures"); }

QQuickImageResponse *StoryPictures::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    const QSize box = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(width, height);
    return new PictureResponse(_cache, QUrl::fromPercentEncoding(id.toLatin1()), box);
}

QImage StoryPictures::decode(const QByteArray &bytes, QSize box)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly) || box.isEmpty())
        return {};
    QImageReader reader(&buffer);
    // The header is read first: a small file can claim a picture of gigabytes.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > maxPixels)
        return {};
    // A JPEG decodes straight at a fraction of its size, several times faster than whole.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize covering = size.scaled(box, Qt::KeepAspectRatioByExpanding);
        if (covering.width() < size.width())
            reader.setScaledSize(covering);
    }
    return fill(reader.read(), box, radius);
}

QImage StoryPictures::fill(const QImage &image, QSize box, qreal radius)
{
    if (image.isNull() || box.isEmpty())
        return {};
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(),
                     box.height());
    QImage out(box, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The radius is in the box's own pixels: a box asked for at twice the size rounds twice as much.
    const qreal scale = qreal(box.width()) / width;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box)), radius * scale, radius * scale);
    painter.setClipPath(path);
    painter.drawImage(QPoint(0, 0), scaled, crop);
    return out;
}

} // namespace tidings

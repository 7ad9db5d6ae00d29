// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/widgets/story_pictures.h"

#include "platform/http_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QUrl>

namespace tidings {

namespace {

// The pictures already made, by address and size, and the fetches in flight, so that two
// tiles with the same picture cost one download. Lives on the event thread.
class PictureCache : public QObject {
public:
    using Done = std::function<void(const QImage &)>;

    static PictureCache &instance()
    {
        static auto *cache = new PictureCache;
        return *cache;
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
        const QUrl url(address, QUrl::StrictMode);
        if (!platform::isWebUrl(url)) {
            finish(key, {});
            return;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(20000);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = platform::networkManager().get(request);
        connect(reply, &QNetworkReply::finished, this, [this, reply, key, box] {
            reply->deleteLater();
            QImage image;
            if (reply->error() == QNetworkReply::NoError)
                image = StoryPictures::fill(QImage::fromData(reply->readAll()), box, StoryPictures::radius);
            if (!image.isNull())
                _images.insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
            finish(key, image);
        });
    }

private:
    PictureCache() : QObject(QCoreApplication::instance()) { _images.setMaxCost(64 * 1024); } // 64 MB

    void finish(const QString &key, const QImage &image)
    {
        const auto waiting = _waiting.take(key);
        for (const auto &done : waiting)
            done(image);
    }

    QCache<QString, QImage> _images;
    QHash<QString, std::vector<Done>> _waiting;
};

class PictureResponse : public QQuickImageResponse {
public:
    PictureResponse(const QString &address, QSize box)
    {
        // The image loader asks from its own thread; the network and the cache live on the
        // event thread. The response moves there too, so that it is deleted where its
        // pointer is checked, never while the check runs.
        moveToThread(PictureCache::instance().thread());
        QPointer<PictureResponse> self(this);
        QMetaObject::invokeMethod(&PictureCache::instance(), [self, address, box] {
            if (!self)
                return;
            PictureCache::instance().get(address, box, [self](const QImage &image) {
                if (!self)
                    return;
                self->_image = image;
                Q_EMIT self->finished();
            });
        });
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

StoryPictures::StoryPictures() { PictureCache::instance(); }

QQuickImageResponse *StoryPictures::requestImageResponse(const QString &id, const QSize &requestedSize)
{
    const QSize box = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(width, height);
    return new PictureResponse(QUrl::fromPercentEncoding(id.toLatin1()), box);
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

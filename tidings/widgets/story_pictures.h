// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>

namespace tidings {

class PictureCache;

// Serves "image://story/<percent-encoded address>": a story's picture fetched through the
// app's HTTP client (its deadline, its cap on bodies, its limit of requests in flight),
// decoded and cropped to fill the requested box off the event thread, corners rounded.
// Finished pictures are kept in memory, so that scrolling back does not make them again,
// and on disk under the cache folder, so that a restart (or a start offline) does not
// download them again. A picture that cannot be had fails, and the tile draws nothing in
// its place.
class StoryPictures : public QQuickAsyncImageProvider {
public:
    // Made on the event thread, which the downloads and the cache then live on. The folder
    // and its cap in bytes are for tests; the app keeps its pictures in the cache folder.
    StoryPictures();
    StoryPictures(const QString &folder, qint64 diskCapBytes);
    ~StoryPictures() override;
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // Crops `image` to fill `box` (centred) and rounds its corners by `radius`.
    static QImage fill(const QImage &image, QSize box, qreal radius);
    // The picture in `bytes`, filling `box`; null when the bytes are not a picture this
    // build can read or it is too large to decode.
    static QImage decode(const QByteArray &bytes, QSize box);

    static QString defaultFolder(); // "<cache folder>/pictures"

    static constexpr int width = 112;
    static constexpr int height = 84;
    static constexpr qreal radius = 8;
    // Larger downloads are cut off: no story's thumbnail needs them.
    static constexpr qint64 maxDownloadBytes = 10 * 1024 * 1024;
    // More pixels than this are not decoded (a small file can claim a vast picture).
    static constexpr qint64 maxPixels = 40'000'000;
    static constexpr qint64 defaultDiskCapBytes = 100 * 1024 * 1024;

private:
    QPointer<PictureCache> _cache;
};

} // namespace tidings

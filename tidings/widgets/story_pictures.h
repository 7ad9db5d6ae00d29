// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <functional>

namespace tidings {

// Serves "image://story/<percent-encoded address>": a story's picture fetched with the app's
// one network manager, cropped to fill the requested box, corners rounded, cached in memory
// so that scrolling back does not fetch it again. A picture that cannot be had fails, and
// the tile draws nothing in its place.
class StoryPictures : public QQuickAsyncImageProvider {
public:
    // Made on the event thread, which the downloads and the cache then live on.
    StoryPictures();
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

    // Crops `image` to fill `box` (centred) and rounds its corners by `radius`.
    static QImage fill(const QImage &image, QSize box, qreal radius);

    static constexpr int width = 112;
    static constexpr int height = 84;
    static constexpr qreal radius = 8;
};

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_links.h"

#include <QUrl>

// A web page whose head may announce feeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QUrl page(QStringLiteral("https://example.com/blog/"));
    (void)tidings::feedLinks(html, page);
    return 0;
}

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_encoding.h"
#include "tidings/utils/feed_parser.h"

#include "platform/errors.h"

// A feed body as the fetcher hands it over: decoded by its declared encoding, then parsed
// with the feed's address as the base of relative links.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray body = tidings::feedBodyAsUtf8(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        const tidings::ParsedFeed feed =
            tidings::parseFeed(std::move(body), QStringLiteral("source"), QStringLiteral("https://example.com/feed/"));
        for (const tidings::Story &story : feed.stories)
            (void)story.toJson();
    } catch (const platform::Error &) {
        // "This is not an RSS or Atom feed." and the empty document are answers, not faults.
    }
    return 0;
}

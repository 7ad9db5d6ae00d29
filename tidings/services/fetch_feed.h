// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/utils/feed_parser.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <exception>
#include <optional>

namespace tidings {

// The User-Agent of every feed and page request.
QString userAgent();

// How long one whole exchange may take. Only tests change it.
// The most bytes of a feed or page that are read (after decompression); tests lower it.
qint64 &maxFeedBytes();
std::chrono::milliseconds &fetchDeadline();

// Downloads a document as text, decoded as XML decides (byte-order mark, the server's
// charset, an XML declaration, else UTF-8; bad bytes become U+FFFD). Fails with TimeoutError past the
// deadline, FormatError "The site answered with error N." for any status but 200,
// NetworkError when the site cannot be reached.
QCoro::Task<QString> fetchText(QString url);

// Downloads and parses a feed with `source` as every story's source. The bytes are decoded
// as XML decides (mark, server charset, XML declaration, else UTF-8) and relative links
// resolved against the address the document was finally read from.
QCoro::Task<ParsedFeed> fetchFeed(QString url, QString source = {});

// What the server said about the version of a feed it sent, to ask next time whether it
// changed since.
struct FeedValidators {
    QByteArray etag;
    QByteArray lastModified;
    bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
};

struct FetchedFeed {
    std::optional<ParsedFeed> feed; // none: unchanged since the validators sent (304)
    FeedValidators validators;      // of the answer, to send next time
};

// fetchFeed, asking the server to answer 304 when the feed has not changed since `since`.
// A 304 without validators having been sent is an error, as any status but 200 is.
QCoro::Task<FetchedFeed> fetchFeedIfChanged(QString url, QString source, FeedValidators since);

// The sentence to show for any failure of the two above.
QString feedError(const std::exception &error);
QString feedError(std::exception_ptr error);

} // namespace tidings

#pragma once

#include "tidings/utils/feed_parser.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <exception>

namespace tidings {

// The User-Agent of every feed and page request.
QString userAgent();

// How long one whole exchange may take. Only tests change it.
std::chrono::milliseconds &fetchDeadline();

// Downloads a document as text (always read as UTF-8, bad bytes become U+FFFD). Fails with
// TimeoutError past the deadline, FormatError "The site answered with error N." for any
// status but 200, NetworkError when the site cannot be reached.
QCoro::Task<QString> fetchText(QString url);

// fetchText, then parseFeed with `source` as every story's source.
QCoro::Task<ParsedFeed> fetchFeed(QString url, QString source = {});

// The sentence to show for any failure of the two above.
QString feedError(const std::exception &error);
QString feedError(std::exception_ptr error);

} // namespace tidings

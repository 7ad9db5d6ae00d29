// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/fetch_feed.h"
#include "tidings/utils/feed_encoding.h"

#include "platform/errors.h"
#include "platform/http_client.h"

#include <QCoreApplication>
#include <QUrl>

namespace tidings {

QString userAgent() { return QStringLiteral("Tidings (+https://tidings.larkwell.com/)"); }

qint64 &maxFeedBytes()
{
    // The largest real feeds (podcasts with years of show notes) are around 10 MB; three
    // times that is still far beyond any of them, and its parse stays within a few hundred MB.
    static qint64 limit = 32 * 1024 * 1024;
    return limit;
}

std::chrono::milliseconds &fetchDeadline()
{
    static std::chrono::milliseconds deadline = std::chrono::seconds(20);
    return deadline;
}

namespace {

// An address from a file or a page may be of any length; a message repeats only its start.
QString shortAddress(const QString &url)
{
    constexpr qsizetype limit = 100;
    return url.size() <= limit ? url : url.left(limit) + QChar(0x2026);
}

QCoro::Task<platform::HttpResponse> fetchAnswer(const QString &url, const FeedValidators &since = {})
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        throw platform::FormatError(QStringLiteral("This is not a web address: %1.").arg(shortAddress(url)));
    if (!platform::isWebUrl(parsed))
        throw platform::FormatError(QStringLiteral("Only web addresses (http or https) can be read."));
    if (parsed.host().isEmpty())
        throw platform::FormatError(QStringLiteral("This is not a web address: %1.").arg(shortAddress(url)));
    // "http://news.example.com@evil.example/" reads as one site and goes to another; the
    // part before "@" would also be sent as a login to that other site.
    if (!parsed.userInfo().isEmpty())
        throw platform::FormatError(
            QCoreApplication::translate("FetchFeed", "This address names a user before its host, which is %1; "
                                                     "Tidings does not read such addresses.")
                .arg(parsed.host()));
    platform::HttpRequest request;
    request.url = parsed;
    request.headers = {{"User-Agent", userAgent().toUtf8()}};
    if (!since.etag.isEmpty())
        request.headers.append({"If-None-Match", since.etag});
    if (!since.lastModified.isEmpty())
        request.headers.append({"If-Modified-Since", since.lastModified});
    request.deadline = fetchDeadline();
    request.maxBodyBytes = maxFeedBytes();
    platform::HttpResponse response;
    bool tooLarge = false;
    try {
        response = co_await platform::httpSend(std::move(request));
    } catch (const platform::BodyTooLargeError &) {
        tooLarge = true;
    }
    if (tooLarge)
        throw platform::FormatError(
            QCoreApplication::translate(
                "FetchFeed",
                "The site sent more than %1 MB, far more than any feed or page, so Tidings stopped reading it.")
                .arg(maxFeedBytes() / (1024 * 1024)));
    // Compressed answers need nothing here: the network manager asks for gzip and deflate
    // and hands over the body decoded.
    const bool unchanged = response.status == 304 && !since.isEmpty();
    if (response.status != 200 && !unchanged)
        throw platform::FormatError(QStringLiteral("The site answered with error %1.").arg(response.status));
    co_return response;
}

ParsedFeed parseAnswer(platform::HttpResponse &response, const QString &source)
{
    const QByteArray contentType = response.header("Content-Type");
    return parseFeed(feedBodyAsUtf8(std::move(response.body), contentType), source,
                     response.url.toString(QUrl::FullyEncoded));
}

} // namespace

QCoro::Task<QString> fetchText(QString url)
{
    platform::HttpResponse response = co_await fetchAnswer(url);
    co_return QString::fromUtf8(feedBodyAsUtf8(std::move(response.body), response.header("Content-Type")));
}

QCoro::Task<ParsedFeed> fetchFeed(QString url, QString source)
{
    platform::HttpResponse response = co_await fetchAnswer(url);
    co_return parseAnswer(response, source);
}

QCoro::Task<FetchedFeed> fetchFeedIfChanged(QString url, QString source, FeedValidators since)
{
    platform::HttpResponse response = co_await fetchAnswer(url, since);
    FetchedFeed fetched;
    fetched.validators = {response.header("ETag"), response.header("Last-Modified")};
    if (response.status == 304) {
        // A 304 may leave out what did not change.
        if (fetched.validators.isEmpty())
            fetched.validators = since;
        co_return fetched;
    }
    fetched.feed = parseAnswer(response, source);
    co_return fetched;
}

QString feedError(const std::exception &error)
{
    if (dynamic_cast<const platform::TimeoutError *>(&error))
        return QStringLiteral("The site took too long to answer.");
    if (auto *format = dynamic_cast<const platform::FormatError *>(&error))
        return format->message();
    if (dynamic_cast<const EmptyDocumentError *>(&error))
        return QStringLiteral("The site sent an empty page instead of a feed.");
    return QStringLiteral("Could not reach the site.");
}

QString feedError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return feedError(e);
    } catch (...) {
        return QStringLiteral("Could not reach the site.");
    }
}

} // namespace tidings

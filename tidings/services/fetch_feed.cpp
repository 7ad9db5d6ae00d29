#include "tidings/services/fetch_feed.h"

#include "platform/errors.h"
#include "platform/http_client.h"

#include <QUrl>

namespace tidings {

QString userAgent() { return QStringLiteral("Tidings (+https://tidings.larkwell.com/)"); }

std::chrono::milliseconds &fetchDeadline()
{
    static std::chrono::milliseconds deadline = std::chrono::seconds(20);
    return deadline;
}

namespace {

QCoro::Task<QByteArray> fetchBytes(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative())
        throw platform::FormatError(QStringLiteral("This is not a web address: %1.").arg(url));
    // The network manager would also read file: and other local schemes; a feed address
    // from an imported list or a page must never reach the user's own files.
    const QString scheme = parsed.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        throw platform::FormatError(QStringLiteral("Only web addresses (http or https) can be read."));
    if (parsed.host().isEmpty())
        throw platform::FormatError(QStringLiteral("This is not a web address: %1.").arg(url));
    platform::HttpRequest request;
    request.url = parsed;
    request.headers = {{"User-Agent", userAgent().toUtf8()}};
    request.deadline = fetchDeadline();
    const platform::HttpResponse response = co_await platform::httpSend(std::move(request));
    if (response.status != 200)
        throw platform::FormatError(QStringLiteral("The site answered with error %1.").arg(response.status));
    co_return response.body;
}

} // namespace

QCoro::Task<QString> fetchText(QString url)
{
    // Every document is read as UTF-8 whatever it declares; bad bytes become U+FFFD.
    co_return QString::fromUtf8(co_await fetchBytes(url));
}

QCoro::Task<ParsedFeed> fetchFeed(QString url, QString source)
{
    QByteArray body = co_await fetchBytes(url);
    // Valid UTF-8 goes to the parser as it is; anything else takes the replacement-character
    // round trip so that the parser sees exactly what fetchText would have given.
    if (!body.isValidUtf8())
        body = QString::fromUtf8(body).toUtf8();
    co_return parseFeed(std::move(body), source);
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

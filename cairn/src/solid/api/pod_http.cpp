// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/pod_http.h"

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/logging.h"

#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QRegularExpression>

using platform::HttpRequest;
using platform::HttpResponse;

namespace cairn {

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

const QByteArray resourceLink = "<http://www.w3.org/ns/ldp#Resource>; rel=\"type\"";
const QByteArray containerLink = "<http://www.w3.org/ns/ldp#BasicContainer>; rel=\"type\"";

// A function-local static holds the one process-wide client. It stays empty until podHttpClient
// creates one, and becomes empty again after closePodHttpClient.
std::shared_ptr<PodHttpClient> &currentClient()
{
    static std::shared_ptr<PodHttpClient> client;
    return client;
}

// Counts every httpSend attempt made by PodHttpClient::send, so a request that is retried adds
// two.
qint64 &requestCounter()
{
    static qint64 count = 0;
    return count;
}

// An error body as text, in the charset the server declared.
QString bodyText(const HttpResponse &response)
{
    // The header is lowercased before the charset test, so "ISO-8859-1" also matches. Any other
    // charset, or none at all, is decoded as UTF-8.
    const QByteArray type = response.header("Content-Type").toLower();
    if (type.contains("charset=iso-8859-1") || type.contains("charset=latin1") || type.contains("charset=latin-1"))
        return QString::fromLatin1(response.body);
    return QString::fromUtf8(response.body);
}

// A request to `url` with the session's credentials for `method`, the headers before and
// after them in the order the pod operations list them.
QCoro::Task<HttpRequest> authorised(QByteArray method, QString url, Headers before, Headers after)
{
    // Credentials are fetched on every call for this exact URL and method, so the DPoP proof
    // always matches the request it travels with. The header order is the caller's "before" list,
    // then Authorization, then "after", then DPoP.
    const PodCredentials credentials = co_await sessionTokensFor(url, QString::fromLatin1(method));
    HttpRequest request;
    request.method = method;
    request.url = QUrl(url);
    request.headers = std::move(before);
    request.headers.append({"Authorization", "DPoP " + credentials.accessToken.toUtf8()});
    request.headers.append(after);
    request.headers.append({"DPoP", credentials.dPopToken.toUtf8()});
    co_return request;
}

// Only 200, 204, 403 and 404 map to a status. Any other code yields nothing, and the caller then
// either tries GET or reports unknown. For example, a 405 on HEAD leads to a GET.
std::optional<ResourceStatus> mapStatus(int status)
{
    switch (status) {
    case 200:
    case 204:
        return ResourceStatus::exist;
    case 403:
        return ResourceStatus::forbidden;
    case 404:
        return ResourceStatus::notExist;
    default:
        return std::nullopt;
    }
}

// Every pod request goes through the current shared client. If logout has closed the previous one,
// a new client is created here.
QCoro::Task<HttpResponse> sendOnPod(HttpRequest request)
{
    // The client is held until the answer is in, even if logout closes it meanwhile.
    const std::shared_ptr<PodHttpClient> client = podHttpClient();
    co_return co_await client->send(std::move(request));
}

} // namespace

std::optional<QString> mimeTypeOfFileName(const QString &fileName)
{
    // The lowercase copy is used only for the ".ttl" test, so "Card.TTL" still gives text/turtle.
    // The table lookup uses the name as given.
    const QString lower = fileName.toLower();
    // Pods depend on Turtle being named as such, whatever the system's MIME table says.
    if (lower.endsWith(QStringLiteral(".ttl")))
        return QStringLiteral("text/turtle");
    // The database returns its candidates for the name's pattern, and the first one is taken. The
    // list is empty when no pattern matches, for example a name with no extension.
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(fileName);
    if (types.isEmpty())
        return std::nullopt;
    return types.first().name();
}

QString contentTypeText(ResourceContentType type, const QString &url)
{
    switch (type) {
    case ResourceContentType::turtleText:
        return QStringLiteral("text/turtle");
    case ResourceContentType::directory:
        return QStringLiteral("text/turtle");
    case ResourceContentType::binary:
        return QStringLiteral("application/octet-stream");
    case ResourceContentType::any:
        return QStringLiteral("*/*");
    case ResourceContentType::autoDetect:
        break;
    }
    return mimeTypeOfFileName(QUrl(url).fileName()).value_or(QStringLiteral("*/*"));
}

PodHttpClient::PodHttpClient() : _manager(std::make_unique<QNetworkAccessManager>())
{
    // Pods authorise by token and proof; a cookie could only mix sessions up.
    _manager->setCookieJar(nullptr);
}

PodHttpClient::~PodHttpClient() = default;

QCoro::Task<HttpResponse> PodHttpClient::send(HttpRequest request)
{
    // The method is compared in upper case, so "get" also qualifies. POST is left out of the retry
    // set because a resent POST could create a second resource.
    const QByteArray method = request.method.toUpper();
    const bool retryable = method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE";
    // The copy is taken before the request is moved into httpSend, because the moved-from original
    // could not be sent again.
    std::optional<HttpRequest> copy;
    if (retryable)
        copy = request;
    ++requestCounter();
    try {
        co_return co_await platform::httpSend(*_manager, std::move(request));
    } catch (const platform::NetworkError &e) {
        // Only platform::NetworkError is caught. For a POST or another method outside the set, it
        // is rethrown unchanged.
        if (!copy)
            throw;
        qCDebug(lcCairn).noquote() << QStringLiteral("[PodHttpClient] Retrying %1 %2 after connection error: %3")
                                          .arg(QString::fromLatin1(copy->method), copy->url.toString(), e.message());
    }
    // The second attempt is not guarded, so its failure reaches the caller. There is never a third
    // try.
    ++requestCounter();
    co_return co_await platform::httpSend(*_manager, std::move(*copy));
}

// The client is created lazily. The first call after closePodHttpClient builds a fresh client with
// new connections.
std::shared_ptr<PodHttpClient> podHttpClient()
{
    auto &client = currentClient();
    if (!client)
        client = std::make_shared<PodHttpClient>();
    return client;
}

// Only the shared reference is dropped. Callers inside sendOnPod keep the old client alive until
// their answers arrive.
void closePodHttpClient() { currentClient().reset(); }

qint64 podRequestCount() { return requestCounter(); }

QCoro::Task<ResourceStatus> checkResourceStatus(QString url, bool isFile, bool useHead)
{
    const Headers before{
        {"Content-Type", isFile ? QByteArray("*/*") : QByteArray("application/octet-stream")},
        {"Link", isFile ? resourceLink : containerLink},
        {"Cache-Control", "no-cache"},
        {"Pragma", "no-cache"},
    };
    // When HEAD returns an unmapped status, the code falls through to GET instead of reporting
    // unknown.
    if (useHead) {
        const HttpResponse head = co_await sendOnPod(co_await authorised("HEAD", url, before, Headers()));
        if (const auto status = mapStatus(head.status))
            co_return *status;
        qCDebug(lcCairn).noquote()
            << QStringLiteral("[PodHttp] HEAD %1 returned %2, retrying with GET.").arg(url).arg(head.status);
    }
    // An unmapped GET status is logged with its body and returns unknown rather than throwing.
    const HttpResponse get = co_await sendOnPod(co_await authorised("GET", url, before, Headers()));
    if (const auto status = mapStatus(get.status))
        co_return *status;
    qCDebug(lcCairn).noquote()
        << QStringLiteral("[PodHttp] Failed to check resource status.\nURL: %1\nERR: %2").arg(url, bodyText(get));
    co_return ResourceStatus::unknown;
}

QCoro::Task<QByteArray> getResource(QString url, QByteArray accept)
{
    // Header lists are built outside the awaited expression: GCC 12 cannot keep array
    // temporaries alive across a suspension.
    const Headers before{{"Accept", accept}};
    const Headers after{{"Connection", "keep-alive"}, {"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    const HttpResponse response = co_await sendOnPod(co_await authorised("GET", url, before, after));
    // Only 200 returns the body. Every other code throws, and 403 and 404 get their own exception
    // types.
    switch (response.status) {
    case 200:
        co_return response.body;
    case 403:
        throw AccessForbiddenException(QStringLiteral("Access to %1 is not allowed").arg(url));
    case 404:
        throw ResourceNotExistException(QStringLiteral("%1 does not exist").arg(url));
    default:
        throw Exception(QStringLiteral("Failed to get resource %1 (HTTP %2)").arg(url).arg(response.status));
    }
}

QCoro::Task<> createResource(QString url, QByteArray content, ResourceContentType contentType, bool isFile,
                             bool replaceIfExist)
{
    // Only files are written with PUT. A container is always created by POST, even when
    // replaceIfExist is true.
    const bool replace = isFile && replaceIfExist;
    const QByteArray mime = contentTypeText(contentType, url).toUtf8();
    HttpRequest request;
    const Headers before{{"Accept", "*/*"}};
    if (replace) {
        const Headers after{{"Connection", "keep-alive"},
                            {"Content-Type", mime},
                            {"Content-Length", QByteArray::number(content.size())}};
        request = co_await authorised("PUT", url, before, after);
    } else {
        // POST to the parent container with the name as the slug.
        QStringList pieces = url.split(QLatin1Char('/'));
        if (!isFile && !pieces.isEmpty() && pieces.last().isEmpty())
            pieces.removeLast();
        const QString name = pieces.isEmpty() ? QString() : pieces.takeLast();
        const QString parent = pieces.join(QLatin1Char('/')) + QLatin1Char('/');
        const Headers after{{"Connection", "keep-alive"},
                            {"Content-Type", mime},
                            {"Link", isFile ? resourceLink : containerLink},
                            {"Slug", name.toUtf8()}};
        request = co_await authorised("POST", parent, before, after);
    }
    // The body is attached after authorised has returned its freshly built request.
    request.body = content;
    const HttpResponse response = co_await sendOnPod(std::move(request));
    // Only 200, 201 and 205 count as created. A 403 gets its own exception, and any other status
    // becomes a general Exception carrying the server's body.
    if (response.status == 200 || response.status == 201 || response.status == 205)
        co_return;
    if (response.status == 403)
        throw AccessForbiddenException(
            QStringLiteral("Permission denied (HTTP 403) creating resource \"%1\". You do not have "
                           "write access to this location on the POD.\nERROR: %2")
                .arg(url, bodyText(response)));
    throw Exception(QStringLiteral("Failed to create resource!\nURL: %1\nERROR: %2").arg(url, bodyText(response)));
}

QCoro::Task<> deleteResource(QString url, ResourceContentType contentType)
{
    const Headers before{{"Accept", "*/*"}};
    const Headers after{{"Connection", "keep-alive"}, {"Content-Type", contentTypeText(contentType, url).toUtf8()}};
    const HttpResponse response = co_await sendOnPod(co_await authorised("DELETE", url, before, after));
    // Only 200 and 205 count as deleted.
    if (response.status == 200 || response.status == 205)
        co_return;
    if (response.status == 403)
        throw AccessForbiddenException(
            QStringLiteral("Permission denied (HTTP 403) deleting resource \"%1\". You do not have "
                           "delete access to this resource on the POD.\nERROR: %2")
                .arg(url, bodyText(response)));
    throw Exception(QStringLiteral("Failed to delete resource!\nURL: %1\nERROR: %2").arg(url, bodyText(response)));
}

QCoro::Task<ContainerListing> getResourcesInContainer(QString url)
{
    // The trailing slash is added because containers are addressed with one, so ".../inbox"
    // becomes ".../inbox/".
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    const Headers before{{"Accept", "*/*"}};
    const Headers after{{"Connection", "keep-alive"}, {"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    const HttpResponse response = co_await sendOnPod(co_await authorised("GET", url, before, after));
    // The listing is decoded as UTF-8 whatever charset the server declared.
    if (response.status == 200)
        co_return parseGetContainerResponse(QString::fromUtf8(response.body));
    if (response.status == 403)
        throw AccessForbiddenException(QStringLiteral("Access to resource denied!"));
    // Every status other than 200 and 403, 404 included, ends up here.
    throw AccessFailedException(QStringLiteral("Access to resource failed!"));
}

ContainerListing parseGetContainerResponse(const QString &body)
{
    // The static pattern is compiled once and captures the leading "<...>" IRI of a line.
    static const QRegularExpression leadingIri(QStringLiteral("^<[^>]+>"));
    ContainerListing listing;
    for (const QString &line : body.split(QLatin1Char('\n'))) {
        // Lines are kept only if they begin with an IRI, are not "<>" (the container describing
        // itself), and mention ldp:Resource.
        if (!line.startsWith(QLatin1Char('<')) || line.startsWith(QStringLiteral("<>"))
            || !line.contains(QStringLiteral("ldp:Resource")))
            continue;
        const auto match = leadingIri.match(line);
        if (!match.hasMatch())
            continue;
        const QString iri = match.captured(0);
        // For a container, mid(1, size-3) strips the '<', the trailing '/' and the '>': "<b/>"
        // gives "b". For a file, only the brackets go: "<c.ttl>" gives "c.ttl".
        if (line.contains(QStringLiteral("ldp:Container")))
            listing.subDirs.append(iri.mid(1, iri.size() - 3));
        else
            listing.files.append(iri.mid(1, iri.size() - 2));
    }
    return listing;
}

} // namespace cairn

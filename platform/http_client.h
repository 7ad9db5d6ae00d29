#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <QCoroTask>
#include <chrono>

class QNetworkAccessManager;

namespace platform {

// An absolute http or https address with a host: the only kind the app fetches or hands to
// the browser, so that an address from a feed, a page or an import never reaches file: or
// another local scheme.
bool isWebUrl(const QUrl &url);

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The whole exchange (connecting, headers and body) must finish within this time.
    std::chrono::milliseconds deadline = std::chrono::seconds(20);
    bool followRedirects = true;
};

struct HttpResponse {
    int status = 0;
    QUrl url; // the final address, after redirects
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray &name) const;
};

// The one network manager of the process, living on the event thread.
QNetworkAccessManager &networkManager();

// Sends one request. Any status the server answers with is returned, not raised; only
// exchanges that produce no answer fail: TimeoutError past the deadline, NetworkError
// when the peer cannot be reached or the transfer breaks off.
QCoro::Task<HttpResponse> httpSend(HttpRequest request);
// The same through another network manager (one whose connections are kept apart).
QCoro::Task<HttpResponse> httpSend(QNetworkAccessManager &manager, HttpRequest request);

} // namespace platform

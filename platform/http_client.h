// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include "platform/errors.h"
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
    // The most body bytes (after decompression) that are read; past it the exchange is
    // cut off with BodyTooLargeError. 0: no limit.
    qint64 maxBodyBytes = 0;
};

// An answer whose body grew past HttpRequest::maxBodyBytes.
class BodyTooLargeError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("BodyTooLargeError"); }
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

// How many requests may be in flight at once; the rest wait their turn in order. Each open
// connection is a file descriptor, and a refresh of thousands of feeds would run out of them.
int &maxRequestsInFlight();

// Raises the soft limit of open files to the hard limit, once at start: the usual 1,024 is
// far below what reading many feeds at once needs.
void raiseOpenFileLimit();

// Sends one request. Any status the server answers with is returned, not raised; only
// exchanges that produce no answer fail: TimeoutError past the deadline, NetworkError
// when the peer cannot be reached or the transfer breaks off.
QCoro::Task<HttpResponse> httpSend(HttpRequest request);
// The same through another network manager (one whose connections are kept apart).
QCoro::Task<HttpResponse> httpSend(QNetworkAccessManager &manager, HttpRequest request);

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <functional>

namespace platform::testing {

// A small HTTP/1.1 server on 127.0.0.1 for tests: each path answers with a fixed status,
// headers and body, optionally after a delay or stalling after the headers.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/xml"}};
        int delayMs = 0;                // wait before answering at all
        bool stallAfterHeaders = false; // send headers and part of the body, then nothing
    };
    struct Received {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
    };

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    void route(const QByteArray &path, Route r) { _routes.insert(path, std::move(r)); }
    void route(const QByteArray &path, int status, const QByteArray &body,
               const QByteArray &contentType = "application/xml");
    // Called for paths without a fixed route; may fill the route it is given.
    std::function<bool(const Received &, Route &)> handler;

    QUrl url(const QString &path = QStringLiteral("/")) const;
    quint16 port() const { return _server.serverPort(); }
    const QList<Received> &received() const { return _received; }

private:
    void onConnection();
    QTcpServer _server;
    QHash<QByteArray, Route> _routes;
    QList<Received> _received;
};

} // namespace platform::testing

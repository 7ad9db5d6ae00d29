// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/test_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace platform::testing {

// Returns the first header whose name matches when case is ignored, or an empty array when none
// does.
QByteArray TestHttpServer::Received::header(const QByteArray &name) const
{
    for (const auto &[k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, which port() and url() read back.
    _server.listen(QHostAddress::LocalHost, 0);
    connect(&_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

TestHttpServer::~TestHttpServer() = default;

void TestHttpServer::route(const QByteArray &path, int status, const QByteArray &body, const QByteArray &contentType)
{
    Route r;
    r.status = status;
    r.body = body;
    r.headers = {{"Content-Type", contentType}};
    route(path, r);
}

QUrl TestHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void TestHttpServer::onConnection()
{
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        // Sockets still open are deleted with the server; each one gets its own buffer, which the
        // lambda keeps alive as long as the socket.
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // One read can hold several requests or only part of one: the loop answers each
            // complete request and returns to wait for more data while the headers or the
            // Content-Length body are incomplete.
            for (;;) {
                const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                Received req;
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                req.method = first.value(0);
                req.path = first.value(1);
                qsizetype length = 0;
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon <= 0)
                        continue;
                    const QByteArray name = lines[i].left(colon).trimmed();
                    const QByteArray value = lines[i].mid(colon + 1).trimmed();
                    req.headers.append({name, value});
                    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                        length = value.toLongLong();
                }
                if (buffer->size() < headerEnd + 4 + length)
                    return;
                req.body = buffer->mid(headerEnd + 4, length);
                // Only the request just parsed leaves the buffer; anything after it waits for the
                // next turn of the loop.
                buffer->remove(0, headerEnd + 4 + length);
                _received.append(req);

                Route r;
                const QByteArray pathOnly =
                    req.path.left(req.path.indexOf('?') < 0 ? req.path.size() : req.path.indexOf('?'));
                // The exact path, query included, wins over the path alone; a handler that returns
                // true answers with whatever it left in r, which starts as a 200 with an empty
                // body.
                if (_routes.contains(req.path))
                    r = _routes.value(req.path);
                else if (_routes.contains(pathOnly))
                    r = _routes.value(pathOnly);
                else if (!(handler && handler(req, r)))
                    r = Route{404, "not found", {{"Content-Type", "text/plain"}}};

                // A delayed answer may fire after the client has left and the socket was deleted;
                // the guard turns that into nothing.
                QPointer<QTcpSocket> guard(socket);
                auto send = [guard, r] {
                    if (!guard)
                        return;
                    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
                    for (const auto &[k, v] : r.headers)
                        out += k + ": " + v + "\r\n";
                    // The server always adds the length itself, after the route's headers; a
                    // stalling route claims 100 bytes more than it sends, so a 5-byte body goes
                    // out as Content-Length 105 and the client waits for the rest.
                    out += "Content-Length: " + QByteArray::number(r.body.size() + (r.stallAfterHeaders ? 100 : 0))
                           + "\r\n\r\n";
                    out += r.body;
                    guard->write(out);
                    guard->flush();
                };
                if (r.delayMs > 0)
                    QTimer::singleShot(r.delayMs, this, send);
                else
                    send();
            }
        });
    }
}

} // namespace platform::testing

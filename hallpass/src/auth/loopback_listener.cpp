// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/loopback_listener.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/utils/logging.h"

#include <QCoroSignal>
#include <QTcpSocket>
#include <QTimer>

namespace hallpass {

namespace {
// Upper bound on the bytes kept for one connection before the end of its headers is seen: 16 *
// 1024 = 16384 bytes. A longer request is refused with 431.
constexpr qsizetype maxRequestSize = 16 * 1024;

// Writes one complete HTTP/1.1 response with an exact Content-Length and "Connection: close", then
// flushes and starts closing. The disconnected signal connected in onConnection then deletes the
// socket. Each branch of onReadable returns right after calling this.
void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body)
{
    socket->write("HTTP/1.1 " + status
                  + "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                    "Connection: close\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->flush();
    socket->disconnectFromHost();
}
} // namespace

LoopbackListener::LoopbackListener(const QUrl &redirectUri, QString expectedState, QObject *parent)
    : QObject(parent)
    , _path(redirectUri.path().isEmpty() ? QStringLiteral("/") : redirectUri.path())
    , _state(std::move(expectedState))
{
    const int port = redirectUri.port(80);
    if (!_server.listen(QHostAddress::LocalHost, quint16(port))) {
        const QString why = _server.errorString();
        if (_server.serverError() == QAbstractSocket::AddressInUseError)
            throw SolidAuthException(
                tr("Tidings cannot receive the login's answer: port %1 of this computer is in use by another program. "
                   "Close that program, or set TIDINGS_REDIRECT_PORT to a free port.")
                    .arg(port));
        throw SolidAuthException(
            tr("Tidings cannot receive the login's answer on port %1 of this computer (%2).").arg(port).arg(why));
    }
    // Connected only after listen succeeded.
    connect(&_server, &QTcpServer::newConnection, this, &LoopbackListener::onConnection);
    qCDebug(lcLoopbackListener).noquote()
        << QStringLiteral("[LoopbackListener] Waiting for the redirect on 127.0.0.1:%1%2").arg(port).arg(_path);
}

LoopbackListener::~LoopbackListener()
{
    // Whoever still waits learns that no redirect will come.
    finish(std::nullopt);
    // The queued announcement posted by finish is dropped once this object is destroyed, so the
    // signal is emitted directly here if it has not gone out yet. _announced keeps it to one
    // emission.
    if (!_announced) {
        _announced = true;
        Q_EMIT finished();
    }
}

// The message is HTML-escaped before it is spliced into the fixed page, so a "<" or "&" in a
// translation shows as text.
QByteArray LoopbackListener::returnPage(const QString &message)
{
    return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tidings</title></head>"
                             "<body style=\"font-family:sans-serif;text-align:center;margin-top:4em\"><p>")
           + message.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</p></body></html>");
}

void LoopbackListener::onConnection()
{
    // Drains every pending connection, since one newConnection signal can stand for several queued
    // connections.
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        // Not a child of the listener: the answer must still go out after the listener,
        // done with its one redirect, is gone.
        socket->setParent(nullptr);
        // The lambda has `this` as its context, so reads stop being handled once the listener is
        // gone, while the ownerless socket lives on to finish its answer.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A connection that never sends a request must not linger.
        QTimer::singleShot(10000, socket, [socket] {
            // The timer's context is the socket, so it is dropped if the socket was already
            // deleted after a normal disconnect. Otherwise the connection is aborted after 10000
            // ms.
            socket->abort();
            socket->deleteLater();
        });
    }
}

void LoopbackListener::onReadable(QTcpSocket *socket)
{
    // Bytes already received are kept in a dynamic property of the socket, so a request that
    // arrives over several readyRead signals is joined without a map in the listener.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // Checked before searching for the end of the headers, so a client that never sends "\r\n\r\n"
    // cannot grow the buffer past 16384 bytes.
    if (buffer.size() > maxRequestSize) {
        answer(socket, "431 Request Header Fields Too Large", {});
        return;
    }
    socket->setProperty("buffer", buffer);
    // Waits for the blank line that ends the headers; any body is never read.
    if (!buffer.contains("\r\n\r\n"))
        return;
    // The request line is split on single spaces. "GET /cb?code=x&state=y HTTP/1.1" gives three
    // parts; anything else, or a method other than GET, gets 405.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET") {
        answer(socket, "405 Method Not Allowed", {});
        return;
    }
    // requestLine[1] is the origin-form target, such as "/cb?code=x&state=y", so the path
    // comparison ignores the query.
    const QUrl target(QString::fromLatin1(requestLine[1]));
    // Once _done is set, later requests get 404, including a repeat of the same redirect. Only the
    // first matching redirect sets the result.
    if (_done || target.path() != _path) {
        answer(socket, "404 Not Found", {});
        return;
    }
    // The query is kept encoded so each value is decoded once, when it is read. For example,
    // "state=a%2Bb" compares as "a+b".
    const QUrlQuery query(target.query(QUrl::FullyEncoded));
    if (query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != _state) {
        // Not the answer to our request (a stale tab, or a page trying to plant a code).
        qCWarning(lcLoopbackListener)
            << "[LoopbackListener] Ignored a redirect that does not carry the state of this login";
        answer(socket, "400 Bad Request", returnPage(tr("This answer does not belong to the login in progress.")));
        return;
    }
    // A redirect carrying "error" still ends this listener. The browser gets the failure page, and
    // the whole query, error included, becomes the caller's result.
    const bool failed = query.hasQueryItem(QStringLiteral("error"));
    answer(socket, "200 OK",
           returnPage(failed ? tr("The login did not complete. Please return to the app.")
                             : tr("Please return to the app.")));
    // finish closes the server, so no new connections arrive. This socket's answer was already
    // written, and the socket has no parent.
    finish(query);
}

// Only the first call takes effect, whether it comes from a redirect, from cancel or from the
// destructor, and that call fixes the result. std::nullopt means no redirect.
void LoopbackListener::finish(std::optional<QUrlQuery> result)
{
    if (_done)
        return;
    _done = true;
    _result = std::move(result);
    _server.close();
    // Announced from the event loop, not from inside the socket's handler: the waiting
    // login goes on at once and may delete this listener.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!_announced) {
                _announced = true;
                Q_EMIT finished();
            }
        },
        Qt::QueuedConnection);
}

// Ends the wait with no result. After a redirect has already been taken, it does nothing.
void LoopbackListener::cancel() { finish(std::nullopt); }

// If finished has already gone out, the stored result is returned at once. Otherwise the coroutine
// waits for that single emission.
QCoro::Task<std::optional<QUrlQuery>> LoopbackListener::waitForRedirect()
{
    // The destructor also emits finished. In that case self is null on resumption, and _result is
    // not read from the destroyed object.
    QPointer<LoopbackListener> self(this);
    if (!_announced)
        co_await qCoro(this, &LoopbackListener::finished);
    if (!self)
        co_return std::nullopt;
    std::optional<QUrlQuery> result = _result;
    co_return result;
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace hallpass {

// The one-shot HTTP listener that receives the browser's redirect after a login or a
// logout at the identity provider (RFC 8252 loopback redirect). It binds the IPv4 loopback
// address only, answers nothing but its own path with its own state, and closes after that
// one redirect or on cancel.
class LoopbackListener : public QObject {
    Q_OBJECT
public:
    // Starts listening at the port and path of `redirectUri`. A port that another program
    // holds fails with SolidAuthException in a sentence the user can act on.
    LoopbackListener(const QUrl &redirectUri, QString expectedState, QObject *parent = nullptr);
    ~LoopbackListener() override;

    // Completes with the redirect's query (holding "code", or "error"), or nothing when
    // the listener was cancelled. Waits without a time limit: the person may take a while.
    QCoro::Task<std::optional<QUrlQuery>> waitForRedirect();
    void cancel();
    bool isListening() const { return _server.isListening(); }
    quint16 port() const { return _server.serverPort(); }

    // The page the browser shows after the redirect.
    static QByteArray returnPage(const QString &message);

Q_SIGNALS:
    void finished();

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    void finish(std::optional<QUrlQuery> result);

    QTcpServer _server;
    QString _path;
    QString _state;
    bool _done = false;
    bool _announced = false;
    std::optional<QUrlQuery> _result;
};

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/http_client.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>

namespace hallpass {
class DpopKeyManager;
}

namespace cairn::testing {

// One HTTP exchange, waited for in a nested event loop: tests read better in sequence.
platform::HttpResponse sendAndWait(const QByteArray &method, const QString &url,
                                   const QList<QPair<QByteArray, QByteArray>> &headers = {},
                                   const QByteArray &body = {});

struct ClientCredentials {
    QString id;
    QString secret;
};

// A real Community Solid Server on a free loopback port, storing its pods in a
// throw-away folder. Starting it takes several seconds: start one per test program.
class CssServer {
public:
    CssServer() = default;
    ~CssServer();
    CssServer(const CssServer &) = delete;
    CssServer &operator=(const CssServer &) = delete;

    // Starts the server and waits until it answers. Fails with a platform::Error saying
    // what is missing when node or the server package is not installed.
    void start();
    void stop();
    // Stops the server but keeps its data and port, so that the next start() brings the
    // same accounts and pods back at the same address (a server that was down a while).
    void stopKeepingData();

    // "http://localhost:<port>/": the server checks the host name in WebIDs, client ids
    // and proofs, so it must be addressed by the name it was started with.
    QString baseUrl() const;
    quint16 port() const { return _port; }
    // The server's output so far, for failure messages.
    QString output() const;

    // The steps of the server's account API that tests need around the code under test.
    // Each waits for its answer; an unexpected answer fails with its status and body.
    // The password login: its status, and the account token when it is 200.
    std::pair<int, QString> passwordLogin(const QString &email, const QString &password) const;
    ClientCredentials clientCredentials(const QString &email, const QString &password, const QString &webId) const;
    // A DPoP-bound access token for the credentials' WebID, its proof signed with `keys`.
    QString dpopAccessToken(const ClientCredentials &credentials, const hallpass::DpopKeyManager &keys) const;

private:
    std::unique_ptr<QProcess> _process;
    std::unique_ptr<QTemporaryDir> _data;
    quint16 _port = 0;
    mutable QByteArray _output;
};

} // namespace cairn::testing

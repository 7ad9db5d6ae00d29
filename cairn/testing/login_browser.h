// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QCoroTask>
#include <chrono>

namespace cairn::testing {

// Plays the person at the browser during a login on a Community Solid Server: it opens the
// authorization address, logs in with the account's password through the server's JSON
// account API, picks the WebID, consents, carries every cookie like a browser and follows
// the last redirect to the app's loopback listener. Its own network manager keeps its
// cookies apart from the app's.
class LoginBrowser {
public:
    LoginBrowser(QString email, QString password, QString webId)
        : _email(std::move(email))
        , _password(std::move(password))
        , _webId(std::move(webId))
    {}

    // Runs the whole round trip; completes after the app's listener answered.
    QCoro::Task<> login(QUrl authorizationUrl);

    // Every address the app asked to open, and what happened last.
    QList<QUrl> opened;
    int listenerStatus = 0; // what the app's listener answered to the redirect
    QString redirectQuery;  // the redirect's query (it holds the code: a secret of the test)
    QString failure;        // set when the dance broke off
    // When the redirect left for the app's listener (for timing a login from there on).
    std::chrono::steady_clock::time_point redirectSentAt{};

    void setAccount(QString email, QString password, QString webId);

private:
    struct Answer {
        int status = 0;
        QUrl location;
        QByteArray body;
    };
    QCoro::Task<Answer> send(QByteArray method, QUrl url, QByteArray json = {});
    // Follows redirects until one leaves the identity provider's host and port, or an
    // answer is not a redirect; gives the last address reached.
    QCoro::Task<QUrl> follow(QUrl url, const QUrl &provider);

    QNetworkAccessManager _network;
    QString _email, _password, _webId;
};

} // namespace cairn::testing

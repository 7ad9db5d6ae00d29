// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/testing/login_browser.h"
#include "platform/errors.h"
#include "platform/json.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>

namespace cairn::testing {

// Plays the browser's part of a Solid server's OpenID login for tests, with the account given to
// setAccount. login() follows redirects while they stay on the provider's host and port, posts
// email and password, picks the WebID, posts consent when the flow is still on the provider, and
// finally opens the app's redirect URL. It records the opened URL, the redirect's query, when it
// was sent and the status the app answered; any failure goes into `failure` as text rather than
// leaving the coroutine.
void LoginBrowser::setAccount(QString email, QString password, QString webId)
{
    _email = std::move(email);
    _password = std::move(password);
    _webId = std::move(webId);
}

// Redirects are not followed here, so follow() can look at each Location. With no body it asks for
// HTML like a browser, otherwise for JSON. Location is resolved against the request URL, so "/x"
// becomes absolute on the same host.
QCoro::Task<LoginBrowser::Answer> LoginBrowser::send(QByteArray method, QUrl url, QByteArray json)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", json.isNull() ? "text/html,application/json;q=0.9" : "application/json");
    if (!json.isNull())
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(_network.sendCustomRequest(request, method, json));
    co_await reply.get();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    const QByteArray location = reply->rawHeader("Location");
    if (!location.isEmpty())
        answer.location = url.resolved(QUrl::fromEncoded(location));
    co_return answer;
}

QCoro::Task<QUrl> LoginBrowser::follow(QUrl url, const QUrl &provider)
{
    // Stops at the first URL off the provider, without requesting it, or at an answer that is not
    // a redirect or has no Location; 20 hops at most.
    for (int hops = 0; hops < 20; ++hops) {
        if (url.host() != provider.host() || url.port() != provider.port())
            co_return url;
        const Answer answer = co_await send("GET", url);
        if (answer.status < 300 || answer.status >= 400 || answer.location.isEmpty())
            co_return url;
        url = answer.location;
    }
    throw platform::Error(QStringLiteral("Too many redirects"));
}

QCoro::Task<> LoginBrowser::login(QUrl authorizationUrl)
{
    opened << authorizationUrl;
    try {
        const QUrl provider = authorizationUrl;
        QUrl base = provider;
        base.setPath(QStringLiteral("/"));
        base.setQuery(QString());
        const auto post = [this, &base](QString path, platform::Json body) -> QCoro::Task<Answer> {
            co_return co_await send("POST", base.resolved(QUrl(path)), QByteArray::fromStdString(body.dump()));
        };
        const auto locationOf = [](const Answer &answer, const char *step) {
            platform::Json json;
            // A body that is not JSON is reported like one without "location": with the step, the
            // status and the body.
            try {
                json = platform::parseJson(answer.body.toStdString());
            } catch (const platform::Error &) {
            }
            if (!json.is_object() || !json.contains("location"))
                throw platform::Error(QStringLiteral("%1 answered %2: %3")
                                          .arg(QLatin1String(step))
                                          .arg(answer.status)
                                          .arg(QString::fromUtf8(answer.body)));
            return QUrl(platform::fromStd(json["location"].get<std::string>()));
        };

        QUrl at = co_await follow(authorizationUrl, provider);
        platform::Json credentials = platform::Json::object();
        credentials["email"] = platform::toStd(_email);
        credentials["password"] = platform::toStd(_password);
        credentials["remember"] = true;
        const Answer loggedIn = co_await post(QStringLiteral(".account/login/password/"), credentials);
        if (loggedIn.status != 200)
            throw platform::Error(QStringLiteral("The password login answered %1").arg(loggedIn.status));
        platform::Json pick = platform::Json::object();
        pick["webId"] = platform::toStd(_webId);
        pick["remember"] = true;
        const Answer picked = co_await post(QStringLiteral(".account/oidc/pick-webid/"), pick);
        at = co_await follow(locationOf(picked, "Picking the WebID"), provider);
        // When consent is not needed, the pick already leads off the provider and this step is
        // skipped.
        if (at.host() == provider.host() && at.port() == provider.port()) {
            platform::Json consent = platform::Json::object();
            consent["remember"] = true;
            const Answer consented = co_await post(QStringLiteral(".account/oidc/consent/"), consent);
            at = co_await follow(locationOf(consented, "The consent"), provider);
        }
        // Kept fully encoded, as sent, so tests can compare it with what the app's listener
        // received.
        redirectQuery = at.query(QUrl::FullyEncoded);
        redirectSentAt = std::chrono::steady_clock::now();
        const Answer app = co_await send("GET", at);
        listenerStatus = app.status;
    } catch (const std::exception &e) {
        failure = platform::errorText(e);
    }
}

} // namespace cairn::testing

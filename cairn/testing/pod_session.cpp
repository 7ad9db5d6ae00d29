// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/testing/pod_session.h"

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/session_hooks.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "platform/errors.h"
#include "platform/wait.h"

namespace cairn::testing {

// Every step blocks on its task with waitForTask, in order: the account comes first because the
// pod address it returns gives the WebID, and the token needs the credentials, that WebID and the
// session's own key manager.
std::shared_ptr<TestPodSession> TestPodSession::create(CssServer &css, const QString &name)
{
    auto session = std::make_shared<TestPodSession>();
    const QString email = name + QStringLiteral("@example.org");
    const QString password = name + QStringLiteral("-password-1");
    const auto pod = platform::waitForTask(createCssAccount(email, password, name, css.baseUrl()));
    // An empty optional means no pod address came back from account creation, which these tests
    // treat as fatal.
    if (!pod)
        throw platform::Error(QStringLiteral("The server made no pod for ") + name);
    session->_podUrl = *pod;
    // The suffix is appended directly, so the pod address is taken to end in a slash: ".../carol/"
    // gives ".../carol/profile/card#me".
    session->_webId = *pod + QStringLiteral("profile/card#me");
    // Each session signs with a key pair of its own, as two devices would.
    const auto pair = platform::waitForTask(hallpass::DpopKeyManager::getInstance());
    // The singleton's pair is copied into a manager this session owns; clearing the singleton
    // afterwards makes the next create build a new pair instead of sharing this one.
    session->_keys = std::make_shared<hallpass::DpopKeyManager>(pair->keyPair(), pair->publicJwk());
    hallpass::DpopKeyManager::clearInstance();
    session->_accessToken =
        css.dpopAccessToken(css.clientCredentials(email, password, session->_webId), *session->_keys);
    return session;
}

void TestPodSession::install()
{
    auto &hooks = sessionHooks();
    // The hooks capture this, so the session must stay alive from install until uninstall resets
    // them.
    hooks.isUserLoggedIn = []() -> QCoro::Task<bool> { co_return true; };
    hooks.getWebId = [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(_webId); };
    hooks.getTokensForResource = [this](QString url, QString method) -> QCoro::Task<PodCredentials> {
        // Recorded before the proof is awaited, so the list keeps the order in which credentials
        // were asked for.
        requests.emplace_back(method, url);
        const QString proof =
            co_await hallpass::DpopTokenGenerator::generateForRequest(_accessToken, url, method, *_keys);
        // The token stays the same for every request; only the DPoP proof is made anew for each
        // method and address.
        co_return PodCredentials{_accessToken, proof};
    };
}

void TestPodSession::uninstall() { resetSessionHooks(); }

platform::HttpResponse podRequest(const TestPodSession &session, const QByteArray &method, const QString &url,
                                  const QByteArray &body)
{
    // The proof is bound to this exact method and address, so it cannot be reused for another
    // request.
    const QString proof = platform::waitForTask(hallpass::DpopTokenGenerator::generateForRequest(
        session.accessToken(), url, QString::fromLatin1(method), session.keys()));
    QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", "DPoP " + session.accessToken().toLatin1()},
                                                 {"DPoP", proof.toLatin1()}};
    // A PUT declares Turtle even with an empty body; other methods only when there is a body.
    if (!body.isEmpty() || method == "PUT")
        headers.append({QByteArray("Content-Type"), QByteArray("text/turtle")});
    return sendAndWait(method, url, headers, body);
}

} // namespace cairn::testing

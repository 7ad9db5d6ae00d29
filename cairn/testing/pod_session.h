// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/testing/css_fixture.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace hallpass {
class DpopKeyManager;
}

namespace cairn::testing {

// A logged-in session for pod tests without a browser: a DPoP-bound token from the
// account's client credentials, installed into the pod library's session hooks, with a
// fresh proof for every request. Every request's method and address is recorded in the
// order the credentials were asked for, which is the order the requests were sent.
class TestPodSession {
public:
    // Creates the account and pod `name` on the server (password "<name>-password-1").
    static std::shared_ptr<TestPodSession> create(CssServer &css, const QString &name);
    // Installs this session into the hooks (logged in as its WebID).
    void install();
    // Installs the "not logged in" defaults.
    static void uninstall();

    const QString &webId() const { return _webId; }
    const QString &podUrl() const { return _podUrl; }
    // The same token and key pair, for requests the test sends itself.
    const QString &accessToken() const { return _accessToken; }
    const hallpass::DpopKeyManager &keys() const { return *_keys; }

    std::vector<std::pair<QString, QString>> requests; // (method, url)

private:
    QString _webId, _podUrl, _accessToken;
    std::shared_ptr<hallpass::DpopKeyManager> _keys;
};

// A request of the test's own with the session's credentials; the body goes out as
// text/turtle.
platform::HttpResponse podRequest(const TestPodSession &session, const QByteArray &method, const QString &url,
                                  const QByteArray &body = {});

} // namespace cairn::testing

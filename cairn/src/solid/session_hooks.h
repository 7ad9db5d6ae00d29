// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace cairn {

// The credentials of one pod request: the access token and a DPoP proof made for exactly
// that method and address. Neither may be logged.
struct PodCredentials {
    QString accessToken;
    QString dPopToken;
};

// Every pod operation reaches the login session only through these hooks. The defaults
// answer as if nobody were logged in; the session code installs the real queries, and
// tests may install their own from a token of the test server.
struct SessionHooks {
    std::function<QCoro::Task<bool>()> isUserLoggedIn;
    std::function<QCoro::Task<std::optional<QString>>()> getWebId;
    std::function<QCoro::Task<PodCredentials>(QString url, QString method)> getTokensForResource;
};

// The process-wide hooks, created with the "not logged in" defaults.
SessionHooks &sessionHooks();

// Puts the "not logged in" defaults back.
void resetSessionHooks();

// The three queries through the current hooks. Each runs on its own copy of the hook, so
// that a login or logout replacing the hooks meanwhile cannot pull it from under a query
// in flight. Use these rather than calling the hooks directly.
QCoro::Task<bool> sessionIsUserLoggedIn();
QCoro::Task<std::optional<QString>> sessionWebId();
QCoro::Task<PodCredentials> sessionTokensFor(QString url, QString method);

} // namespace cairn

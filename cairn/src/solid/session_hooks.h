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

} // namespace cairn

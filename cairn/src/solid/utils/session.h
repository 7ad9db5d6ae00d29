// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/session_hooks.h"
#include "hallpass/src/auth/solid_auth_data.h"

#include <QString>
#include <QCoroTask>
#include <optional>
#include <utility>

namespace cairn {

// A login as the screens receive it: the auth data, the WebID and the WebID profile text.
struct SolidLogin {
    hallpass::SolidAuthData authData;
    QString webId;
    QString profile;
};

// The session queries every part of the app may use.
QCoro::Task<bool> isUserLoggedIn();
QCoro::Task<std::optional<QString>> getWebId();
// The stored WebID for showing: empty when none is stored or the secure store cannot be
// read, which the screens show as nobody logged in. Never fails.
QCoro::Task<QString> webIdOrEmpty();
// The access token and a fresh DPoP proof for one pod request. NotLoggedInException
// without a session.
QCoro::Task<PodCredentials> getTokensForResource(QString url, QString method);
// The stored session, without a browser; nothing when there is none. Never fails.
QCoro::Task<std::optional<SolidLogin>> tryRestoreSession();
// The Logout action: keys forgotten, tokens revoked, session removed. True when the local
// session is gone.
QCoro::Task<bool> logoutPod();
// Drops the session without a word to the user (before logging in as somebody else).
QCoro::Task<bool> silentLogout(bool keepSecurityKey = false);
QCoro::Task<bool> deleteLogIn();
QCoro::Task<std::pair<QString, QString>> getAppNameVersion();

// The WebID profile document of a WebID (the WebID without its fragment), read with the
// session's credentials.
QCoro::Task<QString> fetchWebIdProfile(QString webId);

// Puts the real session queries into the pod library's session hooks. The command line
// and the window call it at start.
void installSessionHooks();

// What a logout must also forget besides the session: the keys of the pod (and with them
// the stored security key unless it is kept) and the pod's connections. Replaceable so that
// a test of the session alone can leave them out.
struct SessionEndHooks {
    std::function<QCoro::Task<>(bool keepStoredSecurityKey)> clearKeys;
    std::function<void()> closePodConnections;
};
SessionEndHooks &sessionEndHooks();

} // namespace cairn

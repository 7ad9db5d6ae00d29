// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/utils/session.h"

#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <optional>

namespace cairn {

// The pod server the login offers first: TIDINGS_POD_SERVER, else a public Solid server.
QString defaultPodServer();

// The redirect address to use: the loopback one when the list has it, else the first.
// An empty list fails with an argument error.
QString pickRedirectUri(const QStringList &redirectUris);

// Logs in at the identity provider of `serverUrl` (a pod server or a WebID) through the
// system browser and makes it the process's session; an existing session is given back
// without a browser. An empty client identifier registers the app at the provider
// (dynamic registration). Gives nothing when the login failed or was cancelled, after one
// log line saying why; never fails.
QCoro::Task<std::optional<SolidLogin>> solidAuthenticate(QString serverUrl, QString oidcClientId,
                                                         QStringList redirectUris);
// The same, failing with the reason, for callers that tell the user themselves (the
// command line). A failed or cancelled login leaves nothing of itself stored.
QCoro::Task<SolidLogin> solidAuthenticateOrFail(QString serverUrl, QString oidcClientId, QStringList redirectUris);
// Prepares a login at the default pod server (clock, key pair, discovery) so that the
// login itself starts at once. Never fails.
QCoro::Task<> prewarmSolidAuthenticate(QString oidcClientId, QStringList redirectUris);
// Ends a login that waits for the browser; it then gives nothing.
void cancelSolidAuthenticate();

} // namespace cairn

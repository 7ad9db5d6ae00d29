// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tidings {

// "login [SERVER]" and "logout": the exit code, or nothing when `command` is neither.
std::optional<int> runLoginCli(const QString &command, const QStringList &rest);

// The redirect addresses and client identifier the app logs in with: the loopback address
// on TIDINGS_REDIRECT_PORT (default 4400) and the app's custom scheme; the published client
// identifier document from TIDINGS_OIDC_CLIENT_ID or the build's setting, empty for
// dynamic registration.
QStringList loginRedirectUris();
QString loginClientId();

} // namespace tidings

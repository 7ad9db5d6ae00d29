// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hallpass/src/auth/solid_auth_data.h"

#include <QString>
#include <QCoroTask>
#include <memory>
#include <optional>

namespace hallpass {
class SolidAuthManager;
}

namespace cairn {

// The process's login session: the manager that holds its client and DPoP key, and the
// small record under "_hallpass_data" in the secure store that says how to rebuild it after
// a restart. Restores and refreshes are shared by every caller that asks meanwhile.
class AuthDataManager {
public:
    static inline const QString authRecordKey = QStringLiteral("_hallpass_data");

    // Makes a fresh login the process's session and writes the record. The client
    // identifier kept is the one the login used: the published document's address, or the
    // identifier the provider gave at dynamic registration.
    static QCoro::Task<> saveAuthData(const hallpass::SolidAuthData &authData,
                                      const std::shared_ptr<hallpass::SolidAuthManager> &manager,
                                      const QString &oidcClientId, const QString &redirectUri);
    // The session's auth data (restoring it, or refreshing a token with less than two minutes
    // left), or nothing. Never fails.
    static QCoro::Task<std::optional<hallpass::SolidAuthData>> loadAuthData();
    static QCoro::Task<std::optional<QString>> getWebId();
    static QCoro::Task<std::optional<QString>> getAccessToken();
    // Forgets the session in memory and deletes the record; false when the store failed.
    static QCoro::Task<bool> removeAuthData();
    static QCoro::Task<std::optional<QString>> getLogoutUrl();

    static std::shared_ptr<hallpass::SolidAuthManager> currentManager();
    // Forgets what is held in memory (not the stores), as a new process would start.
    static void resetMemory();
};

} // namespace cairn

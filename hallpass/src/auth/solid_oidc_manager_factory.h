// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hallpass/src/auth/oidc_client.h"
#include "hallpass/src/auth/solid_oidc_config.h"

#include <QCoroTask>
#include <memory>
#include <utility>

namespace hallpass {

class DpopKeyManager;

class SolidOidcManagerFactory {
public:
    // Syncs the proof clock with the issuer, takes the process's DPoP key pair and builds a
    // client (not yet initialised) whose every token request carries a proof from that key.
    static QCoro::Task<std::pair<std::shared_ptr<DpopKeyManager>, std::shared_ptr<OidcClient>>>
    create(SolidOidcConfig config, QString issuer, std::shared_ptr<OidcTokenStore> store);

    // The token-endpoint hook: a DPoP proof on every request, and a refused code exchange
    // turned into one sentence with the provider's error code.
    static TokenEndpointHook dpopHook(std::shared_ptr<DpopKeyManager> keyManager, QString redirectUri);
};

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/utils/logging.h"

Q_LOGGING_CATEGORY(lcDpopKeyManager, "hallpass.DpopKeyManager", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDpopTokenGenerator, "hallpass.DpopTokenGenerator", QtInfoMsg)
Q_LOGGING_CATEGORY(lcServerClock, "hallpass.ServerClock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWebIdUtils, "hallpass.WebIdUtils", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSolidAuthManager, "hallpass.SolidAuthManager", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSolidOidcManagerFactory, "hallpass.SolidOidcManagerFactory", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSolidAuthSessionStore, "hallpass.SolidAuthSessionStore", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOidcClient, "hallpass.OidcClient", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLoopbackListener, "hallpass.LoopbackListener", QtInfoMsg)

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// One category per class, "hallpass.ClassName", info and above by default. The "fine"
// level of the authentication library is qCDebug here.
Q_DECLARE_LOGGING_CATEGORY(lcDpopKeyManager)
Q_DECLARE_LOGGING_CATEGORY(lcDpopTokenGenerator)
Q_DECLARE_LOGGING_CATEGORY(lcServerClock)
Q_DECLARE_LOGGING_CATEGORY(lcWebIdUtils)
Q_DECLARE_LOGGING_CATEGORY(lcSolidAuthManager)
Q_DECLARE_LOGGING_CATEGORY(lcSolidOidcManagerFactory)
Q_DECLARE_LOGGING_CATEGORY(lcSolidAuthSessionStore)
Q_DECLARE_LOGGING_CATEGORY(lcOidcClient)
Q_DECLARE_LOGGING_CATEGORY(lcLoopbackListener)

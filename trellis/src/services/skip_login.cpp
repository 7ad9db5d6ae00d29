// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/skip_login.h"

#include "platform/errors.h"
#include "platform/preference_store.h"
#include "trellis/src/utils/logging.h"

#include <optional>

namespace trellis::SolidSkipLogin {

namespace {
// Keeps the skip-login choice for the process in file-scope state. atStartup answers once and
// records the app's default when skipping is configured. setSkipping updates memory and the store,
// and skipping reads memory first.
const QString key = QStringLiteral("trellis.skipLogin");
bool opened = false;
std::optional<bool> configuredDefault;
std::optional<bool> current;
} // namespace

bool atStartup(bool skipLoginByDefault)
{
    // Only the first call can return true.
    if (opened)
        return false;
    // Set before the default is checked, so a first call with false also uses up the one chance.
    opened = true;
    if (!skipLoginByDefault)
        return false;
    // Recorded only when true, which leaves defaultChoice empty for apps that never skip.
    configuredDefault = skipLoginByDefault;
    try {
        current = platform::PreferenceStore::instance().getBool(key).value_or(skipLoginByDefault);
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidLogin] could not read the skip preference: ")
                                           + platform::errorText(e);
        // After a read failure current stays unset, so skipping() falls back to the recorded
        // default.
        return false;
    }
    return *current;
}

void setSkipping(bool skip)
{
    current = skip;
    try {
        // A choice equal to the default removes the key; without a recorded default the choice is
        // always stored.
        if (configuredDefault && skip == *configuredDefault)
            platform::PreferenceStore::instance().remove(key);
        else
            platform::PreferenceStore::instance().setBool(key, skip);
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidSkipLogin] could not store the skip preference: ")
                                           + platform::errorText(e);
    }
}

// This run's choice first, then the default, then false.
bool skipping() { return current.value_or(configuredDefault.value_or(false)); }

std::optional<bool> defaultChoice() { return configuredDefault; }

void resetForTest()
{
    opened = false;
    configuredDefault.reset();
    current.reset();
}

} // namespace trellis::SolidSkipLogin

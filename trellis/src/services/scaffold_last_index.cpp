// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/scaffold_last_index.h"

#include "platform/preference_store.h"
#include "trellis/src/utils/logging.h"

#include <QDebug>

namespace trellis::SolidScaffoldLastIndex {

namespace {
// Reads and writes the index of the last chosen menu item as a number in the preference store.
// Failures are logged; a failed load counts as nothing stored.
const QString key = QStringLiteral("trellis_last_menu_index");
}

std::optional<int> load(int count)
{
    try {
        const auto stored = platform::PreferenceStore::instance().getNumber(key);
        // Only indexes inside the menu count: with count 4, a stored 4 or -1 gives none, and a
        // stored 3 gives 3.
        if (!stored || *stored < 0 || *stored >= count)
            return std::nullopt;
        return int(*stored);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidScaffoldLastIndex] load failed:" << e.what();
        return std::nullopt;
    }
}

void save(int index)
{
    try {
        platform::PreferenceStore::instance().setNumber(key, index);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidScaffoldLastIndex] save failed:" << e.what();
    }
}

} // namespace trellis::SolidScaffoldLastIndex

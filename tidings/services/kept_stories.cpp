// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/kept_stories.h"

namespace tidings {

// Stories are keyed by their link and encoded with toJson; for the name "later" the pod file is
// later.ttl and the stored key is tidings_later.
KeptStories::KeptStories(const QString &name, std::optional<int> keep)
    : SyncedList<Story>(
        name + QStringLiteral(".ttl"), &Story::fromJson, QStringLiteral("tidings_") + name,
        [](const Story &s) { return s.link(); }, [](const Story &s) { return s.toJson(); }, {}, keep)
{}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/story.h"
#include "tidings/services/synced_list.h"

namespace tidings {

// Whole stories the user kept: "later" (unbounded) and "viewed" (the newest 500).
class KeptStories : public SyncedList<Story> {
public:
    explicit KeptStories(const QString &name, std::optional<int> keep = std::nullopt);
};

} // namespace tidings

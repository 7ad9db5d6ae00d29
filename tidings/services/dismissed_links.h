// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/services/synced_list.h"

namespace tidings {

// Links of dismissed stories, the newest 1,000, each stored as a bare JSON text.
class DismissedLinks : public SyncedList<QString> {
public:
    DismissedLinks();
};

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/found_feed.h"

#include <QString>
#include <vector>

namespace tidings {

// The feeds in the search service's JSON answer, in its order.
std::vector<FoundFeed> feedlyFeeds(const QString &json);

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/feed.h"
#include "tidings/services/synced_list.h"

namespace tidings {

// The feeds the news is gathered from: "feeds.ttl" on the pod, "tidings_feeds" on the device.
class FeedList : public SyncedList<Feed> {
public:
    FeedList();
    // Completes with the position the feed had, for undo.
    QCoro::Task<int> remove(const Feed &feed) { return removeKey(feed.url()); }
    static std::vector<Feed> defaultFeeds();
};

// The one feed list of the process, created at first use.
FeedList &feedList();

} // namespace tidings

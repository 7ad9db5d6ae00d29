// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/found_feed.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace tidings {

using Reader = std::function<QCoro::Task<QString>(const QString &url)>;

// Turns what the user typed into feeds to choose from: an address is fetched (a feed is the
// answer, a page gives the feeds it announces), anything else is searched as words.
// Completes with a non-empty list or fails; word the failure with feedError. `read`
// defaults to fetchText.
QCoro::Task<std::vector<FoundFeed>> findFeeds(QString text, Reader read = {});

// Where a word search goes: the public service, or the origin in TIDINGS_FEED_SEARCH_URL.
QUrl feedSearchUrl(const QString &words);

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/found_feed.h"

#include <QString>
#include <QUrl>
#include <vector>

namespace tidings {

// The feeds a page announces with <link rel="alternate" type="application/rss+xml" ...>,
// each once, in document order.
std::vector<FoundFeed> feedLinks(const QString &html, const QUrl &page);

} // namespace tidings

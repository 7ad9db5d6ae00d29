// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/feed.h"

#include <QByteArray>
#include <vector>

namespace tidings {

// The feeds of an OPML subscription list, folders flattened, in document order, each
// address once. Only http and https feeds are taken. Fails with FormatError
// "This is not an OPML file." for anything else.
std::vector<Feed> parseOpml(const QByteArray &document);

// An OPML 2.0 document listing the feeds, for other readers to import.
QByteArray writeOpml(const std::vector<Feed> &feeds);

// What an import did, in the words the window and the command line both use:
// "Added 2 feeds; 1 was already listed."
QString importSummary(int added, int alreadyListed);

} // namespace tidings

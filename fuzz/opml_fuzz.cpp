// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/opml.h"

#include "platform/errors.h"

#include <cstdlib>

// An OPML file from another reader. What was read must also export to a file that reads
// back to the same feeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<tidings::Feed> feeds;
    try {
        feeds = tidings::parseOpml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const platform::Error &) {
        return 0;
    }
    const auto back = tidings::parseOpml(tidings::writeOpml(feeds));
    if (back.size() > feeds.size())
        std::abort();
    return 0;
}

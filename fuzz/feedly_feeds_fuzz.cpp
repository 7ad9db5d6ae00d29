// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feedly_feeds.h"

#include <exception>

// The feed-search service's answer. A wrong shape is an error the finder words, not a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        (void)tidings::feedlyFeeds(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const std::exception &) {
    }
    return 0;
}

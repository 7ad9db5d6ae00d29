// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_date.h"

#include "platform/dates.h"

// Any date a feed may carry; a date that is read must also be writable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto instant = tidings::parseFeedDate(text))
        (void)platform::formatIso8601(*instant);
    return 0;
}

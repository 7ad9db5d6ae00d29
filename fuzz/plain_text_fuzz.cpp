// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/plain_text.h"

// Both readers of titles and summaries: the quick one and the full HTML parser.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)tidings::plainText(text);
    (void)tidings::plainTextByParser(text);
    return 0;
}

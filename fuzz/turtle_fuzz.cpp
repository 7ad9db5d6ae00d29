// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/turtle.h"

// A Turtle document from a pod: both readers never fail, whatever the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString turtle = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)cairn::turtleToTripleMap(turtle);
    (void)cairn::parseTTLMap(turtle);
    return 0;
}

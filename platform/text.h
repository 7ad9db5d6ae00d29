// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace platform {

// Unicode white space as the regular-expression class \s with Unicode properties sees it:
// tabs, line breaks, the no-break space and the other space separators.
inline bool isSpace(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return QChar::isSpace(c);
}

// Every run of white space becomes one space; the ends are trimmed.
QString collapseWhitespace(QStringView text);

// Trims white space at both ends (Unicode, no-break space included).
QStringView trimmedView(QStringView text);

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text.h"

namespace platform {

QString collapseWhitespace(QStringView text)
{
    // Written into a sized buffer: QString::append per character costs more than the scan.
    QString out(text.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    QChar *const start = dst;
    bool pendingSpace = false;
    for (const QChar ch : text) {
        if (isSpace(ch.unicode())) {
            pendingSpace = dst != start;
            continue;
        }
        if (pendingSpace) {
            *dst++ = u' ';
            pendingSpace = false;
        }
        *dst++ = ch;
    }
    out.truncate(dst - start);
    return out;
}

QStringView trimmedView(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isSpace(text[end - 1].unicode()))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace platform

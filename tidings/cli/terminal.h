// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QTextStream>

// The command line's two streams and what outside text goes through before it reaches them.
// One stream per channel for the whole program, so that lines written by the different
// commands never interleave out of order through separate buffers.
namespace tidings {

inline QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

inline QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Text from feeds, pages and files may carry ESC, BEL or line breaks that would colour,
// retitle or clear the terminal, or forge lines of output; each control character is shown
// as U+FFFD instead. (--json escapes them already.)
inline QString shown(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return safe;
}

// An address typed or imported may be of any length; a message repeats only its start.
inline QString shortened(const QString &text)
{
    constexpr qsizetype limit = 200;
    return text.size() <= limit ? text : text.left(limit) + QChar(0x2026);
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_date.h"

#include "platform/text.h"

#include <QRegularExpression>
#include <array>

using namespace std::chrono;

namespace tidings {

namespace {

// Built once; each "WS" placeholder is replaced by the space class. It accepts an optional
// weekday, a day, a month whose first three letters count, a 2-4 digit year, hh:mm with optional
// seconds, and an optional zone name or ±hhmm.
const QRegularExpression &rfc822()
{
    // \s stands for Unicode white space, as in the pattern's original reading, while \d and
    // the letters stay ASCII; PCRE's Unicode mode would widen all of them, so the space
    // class is spelled out.
    static const QString ws =
        QStringLiteral(R"([\s\x{a0}\x{1680}\x{2000}-\x{200a}\x{2028}\x{2029}\x{202f}\x{205f}\x{3000}\x{feff}])");
    static const QRegularExpression re(
        QStringLiteral(
            R"(^(?:[A-Za-z]{3},?WS*)?(\d{1,2})WS+([A-Za-z]{3})[a-z]*WS+(\d{2,4})WS+(\d{1,2}):(\d{2})(?::(\d{2}))?WS*([A-Za-z]+|[+-]\d{4})?$)")
            .replace(QStringLiteral("WS"), ws));
    return re;
}

// A numeric zone gives signed minutes: "+0530" is 5*60+30 = 330 and "-0800" is -480; names are
// compared case-insensitively against the table, and an empty or unknown zone such as "GMT" counts
// as 0.
minutes offset(QStringView zone)
{
    if (zone.isEmpty())
        return minutes{0};
    if (zone[0] == u'+' || zone[0] == u'-') {
        const int h = zone.mid(1, 2).toInt();
        const int m = zone.mid(3, 2).toInt();
        const minutes total{h * 60 + m};
        return zone[0] == u'-' ? -total : total;
    }
    struct Named {
        const char16_t *name;
        int hours;
    };
    static constexpr std::array<Named, 8> zones{{{u"EST", -5},
                                                 {u"EDT", -4},
                                                 {u"CST", -6},
                                                 {u"CDT", -5},
                                                 {u"MST", -7},
                                                 {u"MDT", -6},
                                                 {u"PST", -8},
                                                 {u"PDT", -7}}};
    const QString upper = zone.toString().toUpper();
    for (const auto &z : zones)
        if (upper == QStringView(z.name))
            return hours{z.hours};
    return minutes{0};
}

} // namespace

std::optional<platform::Instant> parseFeedDate(const QString &input)
{
    // Surrounding space is trimmed first; ISO 8601 is tried before the RFC 822 pattern, and only
    // empty text or a failure of both gives nothing.
    const QString text = platform::trimmedView(input).toString();
    if (text.isEmpty())
        return std::nullopt;
    if (auto iso = platform::parseIso8601(text))
        return iso;
    const auto m = rfc822().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    static const QStringList months{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                    QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                    QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                    QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // Only the three captured letters are looked up, so "Sept" matches because the extra letters
    // fall outside the capture; the index is zero-based, hence month + 1.
    const qsizetype month = months.indexOf(m.captured(2).toLower());
    if (month < 0)
        return std::nullopt;
    // Two-digit years pivot at 50: "24" becomes 2024 and "99" becomes 1999; years of three or four
    // digits are kept as written.
    long long year = m.capturedView(3).toLongLong();
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    const platform::Instant t = platform::instantFromFields(
        year, month + 1, m.capturedView(1).toLongLong(), m.capturedView(4).toLongLong(), m.capturedView(5).toLongLong(),
        m.capturedView(6).isEmpty() ? 0 : m.capturedView(6).toLongLong());
    // The fields are read as UTC, then the offset is subtracted: "08:30 -0500" gives 08:30 + 5 h =
    // 13:30 UTC.
    return t - offset(m.capturedView(7));
}

} // namespace tidings

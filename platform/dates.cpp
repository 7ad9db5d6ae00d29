// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dates.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cstdlib>

using namespace std::chrono;

namespace platform {

namespace {
// Proleptic Gregorian day numbers for any year (std::chrono::year stops at 32767).
long long daysFromCivil(long long y, long long m, long long d)
{
    // Counts years from 1 March so that a leap day falls at the end of the year, which is why
    // January and February belong to the previous year. For 1970-01-01: y = 1969, era 4, yoe 369,
    // doy 306, doe 135080, and 4·146097 + 135080 − 719468 = 0.
    y -= m <= 2;
    // This is floor division, so negative years fall into the earlier 400-year era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    long long year;
    unsigned month, day;
};
// This is the inverse of daysFromCivil: 0 gives 1970-01-01 and −1 gives 1969-12-31.
Civil civilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const unsigned d = unsigned(doy - (153 * mp + 2) / 5 + 1);
    const unsigned m = unsigned(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 close the March-based year, so they belong to the next calendar year.
    return {yoe + era * 400 + (m <= 2), m, d};
}
} // namespace

Instant instantFromFields(long long year, long long month, long long day, long long hour, long long minute,
                          long long second, long long microsecond)
{
    // Months carry into years first; days, hours and the rest are plain durations.
    long long m0 = month - 1;
    // This is floor division of the zero-based month. Month 13 (m0 = 12) carries +1 and becomes
    // January. Month 0 (m0 = −1) carries −1 and becomes December of the previous year.
    long long yearCarry = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    year += yearCarry;
    m0 -= yearCarry * 12;
    // Only the month goes through the calendar; the rest are added as plain durations. Day 0
    // therefore lands on the last day of the previous month.
    return Instant{days{daysFromCivil(year, m0 + 1, 1)}} + days{day - 1} + hours{hour} + minutes{minute}
           + seconds{second} + microseconds{microsecond};
}

Instant localToUtc(Instant naive)
{
    // QDateTime holds milliseconds only. The microseconds beyond them are kept in rest and added
    // back after the fields are reinterpreted as local time.
    const auto ms = duration_cast<milliseconds>(naive.time_since_epoch()).count();
    const auto rest = naive.time_since_epoch() - milliseconds{ms};
    const QDateTime fields = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    const QDateTime local(fields.date(), fields.time(), Qt::LocalTime);
    return Instant{milliseconds{local.toMSecsSinceEpoch()}} + rest;
}

std::optional<Instant> parseIso8601(const QString &text)
{
    // The capture groups are: 1 the year, 2–3 month and day, 4–6 hour, minute and second, 7 the
    // fraction, 8 the whole zone, 9 the sign, and 10–11 the offset hours and minutes.
    static const QRegularExpression re(QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
                                                      R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                                                      R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // An empty optional group reads as 0, so "2024-05-01" is midnight.
    auto num = [&](int group) { return m.capturedView(group).isEmpty() ? 0LL : m.capturedView(group).toLongLong(); };
    // Six-digit years reach past what a count of microseconds since 1970 can hold (about
    // 292,000 years either way); such a date is unreadable rather than an overflow.
    if (std::abs(num(1)) > 200000)
        return std::nullopt;
    long long micro = 0;
    const auto fraction = m.capturedView(7);
    // The fraction is forced to six digits. ".5" becomes 500000 µs, and ".1234567" becomes 123456:
    // extra digits are dropped, not rounded.
    for (int i = 0; i < 6; ++i)
        micro = micro * 10 + (i < fraction.size() ? fraction[i].unicode() - '0' : 0);
    Instant t = instantFromFields(num(1), num(2), num(3), num(4), num(5), num(6), micro);
    // Without a zone the text is local time. "Z" leaves group 9 empty, so t stays as UTC.
    if (m.capturedView(8).isEmpty())
        return localToUtc(t);
    if (!m.capturedView(9).isEmpty()) {
        // "+05:30" is 330 minutes and is subtracted to reach UTC; a "-" offset is added instead.
        const long long offset = num(10) * 60 + num(11);
        t -= minutes{m.capturedView(9) == u"-" ? -offset : offset};
    }
    return t;
}

QString formatIso8601(Instant instant)
{
    // Flooring to days keeps the time of day non-negative for instants before 1970.
    const auto day = floor<days>(instant);
    const Civil ymd = civilFromDays(day.time_since_epoch().count());
    const hh_mm_ss tod{instant - day};
    const long long y = ymd.year;
    QString year;
    // Year −1 becomes "-0001" and year 12345 becomes "+012345".
    if (y >= -9999 && y <= 9999)
        year = (y < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(y)).rightJustified(4, u'0');
    else
        year =
            (y < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::abs(y)).rightJustified(6, u'0');
    const long long us = tod.subseconds().count();
    QString result = year
                     + QStringLiteral("-%1-%2T%3:%4:%5.%6")
                           .arg(ymd.month, 2, 10, QChar(u'0'))
                           .arg(ymd.day, 2, 10, QChar(u'0'))
                           .arg(tod.hours().count(), 2, 10, QChar(u'0'))
                           .arg(tod.minutes().count(), 2, 10, QChar(u'0'))
                           .arg(tod.seconds().count(), 2, 10, QChar(u'0'))
                           .arg(us / 1000, 3, 10, QChar(u'0'));
    // 1500 µs prints as ".001500", while 1000 µs stays ".001".
    if (us % 1000 != 0)
        result += QStringLiteral("%1").arg(us % 1000, 3, 10, QChar(u'0'));
    return result + u'Z';
}

Instant now() { return time_point_cast<microseconds>(system_clock::now()); }

microseconds durationFromSeconds(double seconds)
{
    // The limit is about 3.16e11 seconds, which is about 3.16e17 µs and well within long long.
    // Because the comparison is negated, NaN fails it and takes the lower bound.
    constexpr double limit = 10000.0 * 366 * 24 * 3600;
    if (!(seconds > -limit)) // NaN as well
        seconds = -limit;
    else if (seconds > limit)
        seconds = limit;
    return microseconds(static_cast<long long>(seconds * 1e6));
}

} // namespace platform

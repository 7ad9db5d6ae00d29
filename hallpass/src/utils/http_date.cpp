// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/utils/http_date.h"

#include <QList>
#include <QRegularExpression>

namespace hallpass {

namespace {

int monthNumber(const QString &name)
{
    static const QStringList months = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                       QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                       QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                       QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    return int(months.indexOf(name)) + 1;
}

std::optional<platform::Instant> build(int year, const QString &month, int day, int hour, int minute, int second)
{
    const int m = monthNumber(month);
    if (m == 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return platform::instantFromFields(year, m, day, hour, minute, second);
}

} // namespace

std::optional<platform::Instant> parseHttpDate(const QByteArray &bytes)
{
    const QString text = QString::fromLatin1(bytes).trimmed();
    static const QRegularExpression imf(QStringLiteral(
        "^(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun), (\\d{2}) ([A-Z][a-z]{2}) (\\d{4}) (\\d{2}):(\\d{2}):(\\d{2}) GMT$"));
    static const QRegularExpression rfc850(QStringLiteral(
        "^(?:Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday), (\\d{2})-([A-Z][a-z]{2})-(\\d{2}) "
        "(\\d{2}):(\\d{2}):(\\d{2}) GMT$"));
    static const QRegularExpression asctime(QStringLiteral(
        "^(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) ([A-Z][a-z]{2}) ([ \\d]\\d) (\\d{2}):(\\d{2}):(\\d{2}) (\\d{4})$"));

    if (auto m = imf.match(text); m.hasMatch())
        return build(m.captured(3).toInt(), m.captured(2), m.captured(1).toInt(), m.captured(4).toInt(),
                     m.captured(5).toInt(), m.captured(6).toInt());
    if (auto m = rfc850.match(text); m.hasMatch()) {
        // Two-digit years: the nearer century, as the HTTP standard asks (no date 50 years ahead).
        const int yy = m.captured(3).toInt();
        return build(yy < 70 ? 2000 + yy : 1900 + yy, m.captured(2), m.captured(1).toInt(), m.captured(4).toInt(),
                     m.captured(5).toInt(), m.captured(6).toInt());
    }
    if (auto m = asctime.match(text); m.hasMatch())
        return build(m.captured(6).toInt(), m.captured(1), m.captured(2).trimmed().toInt(), m.captured(3).toInt(),
                     m.captured(4).toInt(), m.captured(5).toInt());
    return std::nullopt;
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/time_ago.h"

#include <QDateTime>
#include <QLocale>

using namespace std::chrono;

namespace tidings {

QString timeAgo(platform::Instant published, platform::Instant now)
{
    const long long d = (now - published).count();
    // A date more than a day ahead is shown as the date it claims, not as "now".
    const bool future = d < -86'400'000'000LL;
    if (!future) {
        const long long minutesAgo = d / 60'000'000LL;
        if (minutesAgo < 1)
            return QStringLiteral("now");
        const long long hoursAgo = d / 3'600'000'000LL;
        if (hoursAgo < 1)
            return QString::number(minutesAgo) + u'm';
        const long long daysAgo = d / 86'400'000'000LL;
        if (daysAgo < 1)
            return QString::number(hoursAgo) + u'h';
        if (daysAgo < 7)
            return QString::number(daysAgo) + u'd';
    }
    auto local = [](platform::Instant t) {
        return QDateTime::fromMSecsSinceEpoch(duration_cast<milliseconds>(t.time_since_epoch()).count(), Qt::LocalTime);
    };
    const QDate date = local(published).date();
    const bool sameYear = date.year() == local(now).date().year();
    return QLocale().toString(date, sameYear ? QStringLiteral("d MMM") : QStringLiteral("d MMM yyyy"));
}

} // namespace tidings

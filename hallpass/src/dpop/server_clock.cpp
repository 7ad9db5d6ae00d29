// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/dpop/server_clock.h"
#include "hallpass/src/utils/http_date.h"
#include "hallpass/src/utils/logging.h"
#include "platform/errors.h"
#include "platform/http_client.h"

#include <QUrl>

namespace hallpass {

using namespace std::chrono;

namespace {
microseconds _offset{0};
std::optional<platform::Instant> _lastSyncedAt;
std::function<platform::Instant()> _deviceClock = platform::now;
} // namespace

void ServerClock::setDeviceClock(std::function<platform::Instant()> clock)
{
    _deviceClock = clock ? std::move(clock) : std::function<platform::Instant()>(platform::now);
}

platform::Instant ServerClock::now() { return _deviceClock() + _offset; }
microseconds ServerClock::offset() { return _offset; }
std::optional<platform::Instant> ServerClock::lastSyncedAt() { return _lastSyncedAt; }

void ServerClock::reset()
{
    _offset = microseconds{0};
    _lastSyncedAt.reset();
}

QCoro::Task<> ServerClock::syncWith(const QString &urlRef)
{
    const QString url = urlRef; // copied before the first suspension
    if (_lastSyncedAt && _deviceClock() - *_lastSyncedAt < minutes(10))
        co_return;
    try {
        const platform::Instant start = _deviceClock();
        platform::HttpRequest request;
        request.method = "HEAD";
        request.url = QUrl(url);
        request.deadline = seconds(10);
        const platform::HttpResponse response = co_await platform::httpSend(request);
        const QByteArray date = response.header("date");
        if (date.isEmpty()) {
            qCDebug(lcServerClock).noquote() << QStringLiteral("[ServerClock] No Date header from ") + url
                                                    + QStringLiteral(", keeping the device clock");
            co_return;
        }
        const platform::Instant end = _deviceClock();
        const platform::Instant midpoint = start + (end - start) / 2;
        const auto serverTime = parseHttpDate(date);
        if (!serverTime)
            throw platform::FormatError(QStringLiteral("Unreadable date \"%1\"").arg(QString::fromLatin1(date)));
        _offset = *serverTime - midpoint;
        _lastSyncedAt = _deviceClock();
        if (abs(_offset) < seconds(5))
            qCDebug(lcServerClock).noquote() << QStringLiteral("[ServerClock] Device clock agrees with ") + url
                                                    + QStringLiteral(" to within a few seconds");
        else
            qCInfo(lcServerClock).noquote()
                << QStringLiteral("[ServerClock] This device's clock is %1s behind ")
                           .arg(duration_cast<seconds>(_offset).count())
                       + url + QStringLiteral(". DPoP proofs will be signed with the server time instead.");
    } catch (const std::exception &e) {
        qCDebug(lcServerClock).noquote() << QStringLiteral("[ServerClock] Could not read the clock of ") + url
                                                + QStringLiteral(": ") + platform::errorText(e);
    }
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace platform {

// Feeds and stored stories carry microseconds; QDateTime stops at milliseconds.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

// Reads the ISO 8601 subset feeds and our own JSON use: [+-]YYYY[YY][-]MM[-]DD, then
// optionally "T" or a space and hh[[:]mm[[:]ss[.,fraction]]] with an optional zone
// ("Z", "z", or +hh[[:]mm], optionally after one space). Out-of-range fields carry over
// by calendar arithmetic. Text without a zone is the device's local time.
std::optional<Instant> parseIso8601(const QString &text);

// "2024-05-01T08:30:00.000Z"; microseconds are appended when they are not zero, and
// years outside 0..9999 get a sign (six digits beyond four).
QString formatIso8601(Instant instant);

// Builds a UTC instant from fields that may exceed their ranges (31 February is 2 or 3 March).
Instant instantFromFields(long long year, long long month, long long day, long long hour, long long minute,
                          long long second, long long microsecond = 0);

// Treats the fields of `naive` as the device's wall-clock time and returns the real instant.
Instant localToUtc(Instant naive);

Instant now();

// A number of seconds from outside (a token's "exp", an answer's "expires_in"), clamped to
// ten thousand years either way: a number beyond that is no time anyone meant, converting it
// unclamped is undefined, and the present plus or minus the result still fits.
std::chrono::microseconds durationFromSeconds(double seconds);

} // namespace platform

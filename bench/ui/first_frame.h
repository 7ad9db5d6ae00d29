// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// The runner puts its clock reading at launch in BENCH_LAUNCH_NS; at the first frame the
// program prints how long ago that was and leaves at once, so that tearing down is not counted.
[[noreturn]] inline void reportFirstFrame()
{
    const long long launched = qEnvironmentVariable("BENCH_LAUNCH_NS").toLongLong();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = now.tv_sec * 1000000000LL + now.tv_nsec;
    std::printf("%.1f\n", launched ? (ns - launched) / 1e6 : -1.0);
    std::fflush(stdout);
    std::_Exit(0);
}

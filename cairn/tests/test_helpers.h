// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/errors.h"

#include <QString>
#include <functional>

// The "Kind: message" text of the error `f` raises, or "no error", so that a table row
// can name the exact failure it expects.
inline QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const platform::Error &e) {
        return e.toString();
    }
    return QStringLiteral("no error");
}

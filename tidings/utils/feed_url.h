// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace tidings {

// The normalised absolute http(s) address the text names, or nothing when it is words.
std::optional<QString> feedUrl(const QString &text);

} // namespace tidings

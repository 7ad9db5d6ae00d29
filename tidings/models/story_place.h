// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tidings {

// Where a story is shown; the ordinal picks the screen's list.
enum class StoryPlace { news = 0, later = 1, viewed = 2, dismissed = 3 };

QString toString(StoryPlace place); // "StoryPlace.later"

} // namespace tidings

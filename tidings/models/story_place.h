// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

namespace tidings {

// A namespace of its own: the meta-object of a namespace is one per namespace, and
// "tidings" holds far more than this enum.
namespace story_places {
Q_NAMESPACE

// Where a story is shown; the ordinal picks the screen's list.
enum class StoryPlace { news = 0, later = 1, viewed = 2, dismissed = 3 };
Q_ENUM_NS(StoryPlace)

} // namespace story_places

using story_places::StoryPlace;

QString toString(StoryPlace place); // "StoryPlace.later"

} // namespace tidings

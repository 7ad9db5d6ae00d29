// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/story_place.h"

namespace tidings {

QString toString(StoryPlace place)
{
    switch (place) {
    case StoryPlace::news:
        return QStringLiteral("StoryPlace.news");
    case StoryPlace::later:
        return QStringLiteral("StoryPlace.later");
    case StoryPlace::viewed:
        return QStringLiteral("StoryPlace.viewed");
    case StoryPlace::dismissed:
        return QStringLiteral("StoryPlace.dismissed");
    }
    return {};
}

} // namespace tidings

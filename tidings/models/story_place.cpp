// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/story_place.h"

#include <QMetaEnum>

namespace tidings {

QString toString(StoryPlace place)
{
    const char *key = QMetaEnum::fromType<StoryPlace>().valueToKey(int(place));
    return key ? QStringLiteral("StoryPlace.") + QLatin1String(key) : QString();
}

} // namespace tidings

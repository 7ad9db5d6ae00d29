// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/story.h"
#include "tidings/models/story_place.h"
#include "trellis/src/widgets/color_role.h"

#include <QString>
#include <optional>

namespace tidings {

// Everything the window shows that depends on the place: one row per place, so that a
// place's looks and words are never spread over parallel switches.
struct PlaceLook {
    StoryPlace place;
    // Where a swipe to the right or the left moves a story shown here; none where that
    // swipe does not exist.
    std::optional<StoryPlace> right;
    std::optional<StoryPlace> left;
    // The band a swipe towards this place uncovers: its icon, colour and the icon's colour.
    const char *bandIcon;
    trellis::SolidColorRole::Role band;
    trellis::SolidColorRole::Role ink;
    const char *moveMessage; // confirms a move here (untranslated)
    const char *menuIcon;    // the destination's icon in the menu
    const char *emptyText;   // the list with no stories (untranslated)
};
const PlaceLook &placeLook(StoryPlace place);

// Where a sideways swipe moves a story shown in `place`; none where that swipe does not
// exist (left under Dismissed).
std::optional<StoryPlace> swipeDestination(StoryPlace place, bool right);

// The message that confirms a move to `destination`.
QString moveMessage(StoryPlace destination);

// The icon of the band a swipe towards `place` uncovers.
QString placeIcon(StoryPlace place);

// What the list of `place` says when it has no stories.
QString emptyText(StoryPlace place);

// The first line of a tile: source and age, the empty ones left out, joined by " · ".
QString storyMeta(const Story &story, platform::Instant now);
// The age part of that line, with the " · " that joins it to a source: the tile draws it
// apart from the source, so that a long source is cut short and never the age.
QString storyAge(const Story &story, platform::Instant now);

// Only web pages are handed to the browser; a feed could carry any scheme at all.
bool isOpenableLink(const QString &link);

// Hands an http(s) link to the system browser; false when it is not one or no browser
// took it.
bool openLink(const QString &link);

// Moves a story and offers to undo it while the message shows (Ctrl+Z too).
void moveWithUndo(Story story, StoryPlace from, StoryPlace to);

} // namespace tidings

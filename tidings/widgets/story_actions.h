// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/story.h"
#include "tidings/models/story_place.h"

#include <QString>
#include <optional>

namespace tidings {

// Where a sideways swipe moves a story shown in `place`; none where that swipe does not
// exist (left under Dismissed).
std::optional<StoryPlace> swipeDestination(StoryPlace place, bool right);

// The message that confirms a move to `destination`.
QString moveMessage(StoryPlace destination);

// The icon of a place, as the swipe band and the menu show it.
QString placeIcon(StoryPlace place);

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

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/widgets/story_actions.h"

#include "platform/http_client.h"
#include "tidings/services/news.h"
#include "tidings/utils/time_ago.h"

#include "trellis/src/widgets/snack_bar.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace tidings {

namespace {
using namespace trellis::SolidColorRole;
// This must equal the context given to every QT_TRANSLATE_NOOP in the table, because translate
// looks up the stored source text under this context.
constexpr const char *context = "tidings::StoryPlaces";

// Each row holds the place, where a right and a left swipe send a story shown there, the band icon
// and its colours, the move message, the menu icon and the empty-list text. Every row has a right
// destination; only Dismissed lacks a left one.
constexpr PlaceLook looks[] = {
    {StoryPlace::news, StoryPlace::later, StoryPlace::dismissed, "restore", PrimaryContainer, PrimaryContainerInk,
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Back in the news."), "newspaper",
     QT_TRANSLATE_NOOP("tidings::StoryPlaces",
                       "No stories. Pull down or press Refresh (F5) for the latest, or add a feed under Feeds.")},
    {StoryPlace::later, StoryPlace::viewed, StoryPlace::dismissed, "schedule", TertiaryContainer, TertiaryContainerInk,
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Kept for later."), "schedule",
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Nothing kept for later. Swipe a story right in the News to keep "
                                               "it here, even after its feed drops it.")},
    {StoryPlace::viewed, StoryPlace::news, StoryPlace::dismissed, "history", SecondaryContainer, SecondaryContainerInk,
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Moved to Viewed."), "history",
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Nothing viewed yet. A story opened from the News, or swiped right "
                                               "under Later, moves here, to find again.")},
    {StoryPlace::dismissed, StoryPlace::news, std::nullopt, "delete_outline", ErrorContainer, ErrorContainerInk,
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Removed from the news."), "visibility_off",
     QT_TRANSLATE_NOOP("tidings::StoryPlaces", "Nothing dismissed. Swipe a story left in the News to dismiss it, "
                                               "and it is listed here until its feed drops it.")},
};
// placeLook indexes this array by the numeric value of StoryPlace, so a row out of order would
// hand out another place's looks and words.
static_assert(looks[0].place == StoryPlace::news && looks[1].place == StoryPlace::later
                  && looks[2].place == StoryPlace::viewed && looks[3].place == StoryPlace::dismissed,
              "one row per place, in the order of StoryPlace");
} // namespace

const PlaceLook &placeLook(StoryPlace place) { return looks[size_t(place)]; }

std::optional<StoryPlace> swipeDestination(StoryPlace place, bool right)
{
    return right ? placeLook(place).right : placeLook(place).left;
}

QString moveMessage(StoryPlace destination)
{
    // The table keeps untranslated text, and it is translated on each call through the translators
    // installed at that moment.
    return QCoreApplication::translate(context, placeLook(destination).moveMessage);
}

QString placeIcon(StoryPlace place) { return QString::fromLatin1(placeLook(place).bandIcon); }

QString emptyText(StoryPlace place) { return QCoreApplication::translate(context, placeLook(place).emptyText); }

QString storyAge(const Story &story, platform::Instant now)
{
    // A story without a publication date has no age, and storyMeta then shows the source alone
    // with no separator.
    if (!story.published())
        return {};
    const QString age = timeAgo(*story.published(), now);
    return story.source().isEmpty() ? age : QStringLiteral(" · ") + age;
}

QString storyMeta(const Story &story, platform::Instant now)
{
    // The source is its own direction run: an Arabic or Hebrew feed title would otherwise
    // pull the age's digits into its run ("العالم · 3h" drawn as "3 · العالمh").
    if (story.source().isEmpty())
        return storyAge(story, now);
    // U+2068 (first strong isolate) and U+2069 (pop directional isolate) wrap the source, so its
    // direction is settled apart from the age that follows.
    return QChar(0x2068) + story.source() + QChar(0x2069) + storyAge(story, now);
}

bool isOpenableLink(const QString &link) { return platform::isWebUrl(QUrl(link, QUrl::StrictMode)); }

bool openLink(const QString &link)
{
    // Anything but a web address is refused before it reaches the desktop service, so other
    // schemes from a feed are never handed on.
    if (!isOpenableLink(link))
        return false;
    return QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

void moveWithUndo(Story story, StoryPlace from, StoryPlace to)
{
    // A copy: the move redraws the lists, and the row the story came from goes with them.
    news().move(story, to);
    // The undo moves the same story back to the place it came from. The lambda owns its own copy
    // of the story, so the copy outlives the list row it came from.
    trellis::showUndoSnackBar(moveMessage(to), [story = std::move(story), from] { news().move(story, from); });
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/widgets/story_actions.h"

#include "platform/http_client.h"
#include "tidings/services/news.h"
#include "tidings/utils/time_ago.h"

#include "trellis/src/widgets/snack_bar.h"

#include <QDesktopServices>
#include <QUrl>

namespace tidings {

std::optional<StoryPlace> swipeDestination(StoryPlace place, bool right)
{
    switch (place) {
    case StoryPlace::news:
        return right ? StoryPlace::later : StoryPlace::dismissed;
    case StoryPlace::later:
        return right ? StoryPlace::viewed : StoryPlace::dismissed;
    case StoryPlace::viewed:
        return right ? StoryPlace::news : StoryPlace::dismissed;
    case StoryPlace::dismissed:
        return right ? std::optional(StoryPlace::news) : std::nullopt;
    }
    return std::nullopt;
}

QString moveMessage(StoryPlace destination)
{
    switch (destination) {
    case StoryPlace::later:
        return QStringLiteral("Kept for later.");
    case StoryPlace::viewed:
        return QStringLiteral("Moved to Viewed.");
    case StoryPlace::dismissed:
        return QStringLiteral("Removed from the news.");
    case StoryPlace::news:
        break;
    }
    return QStringLiteral("Back in the news.");
}

QString placeIcon(StoryPlace place)
{
    switch (place) {
    case StoryPlace::later:
        return QStringLiteral("schedule");
    case StoryPlace::viewed:
        return QStringLiteral("history");
    case StoryPlace::dismissed:
        return QStringLiteral("delete_outline");
    case StoryPlace::news:
        break;
    }
    return QStringLiteral("restore");
}

QString storyAge(const Story &story, platform::Instant now)
{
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
    return QChar(0x2068) + story.source() + QChar(0x2069) + storyAge(story, now);
}

bool isOpenableLink(const QString &link) { return platform::isWebUrl(QUrl(link, QUrl::StrictMode)); }

bool openLink(const QString &link)
{
    if (!isOpenableLink(link))
        return false;
    return QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

void moveWithUndo(Story story, StoryPlace from, StoryPlace to)
{
    // A copy: the move redraws the lists, and the row the story came from goes with them.
    news().move(story, to);
    trellis::showUndoSnackBar(moveMessage(to), [story = std::move(story), from] { news().move(story, from); });
}

} // namespace tidings

#include "tidings/widgets/story_actions.h"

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

QString storyMeta(const Story &story, platform::Instant now)
{
    QStringList parts;
    if (!story.source().isEmpty())
        parts << story.source();
    if (story.published())
        parts << timeAgo(*story.published(), now);
    return parts.join(QStringLiteral(" · "));
}

bool isOpenableLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

bool openLink(const QString &link)
{
    if (!isOpenableLink(link))
        return false;
    return QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

namespace {
struct LastMove {
    std::optional<Story> story;
    StoryPlace from = StoryPlace::news;
};
LastMove &lastMove()
{
    static LastMove move;
    return move;
}
} // namespace

void moveWithUndo(Story story, StoryPlace from, StoryPlace to)
{
    // A copy: the move redraws the lists, and the row the story came from goes with them.
    news().move(story, to);
    lastMove() = {story, from};
    trellis::showPositiveSnackBar(moveMessage(to), QStringLiteral("Undo"), [link = story.link()] {
        // Only while this move is still the last one: undoing it twice would be a new move.
        if (lastMove().story && lastMove().story->link() == link)
            undoLastMove();
    });
}

bool undoLastMove()
{
    auto &last = lastMove();
    if (!last.story)
        return false;
    const Story story = *last.story;
    last.story.reset();
    trellis::SolidSnackBar::instance().close();
    news().move(story, last.from);
    return true;
}

} // namespace tidings

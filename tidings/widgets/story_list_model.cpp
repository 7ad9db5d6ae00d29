// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/widgets/story_list_model.h"

#include "tidings/services/news.h"
#include "tidings/widgets/story_actions.h"

#include <QSet>
#include <QUrl>
#include <chrono>

namespace tidings {

namespace {
// The time is cut to microseconds, and one value is taken per reload, so every tile in a list
// measures its age from the same moment.
platform::Instant nowInstant()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}
} // namespace

StoryListModel::StoryListModel(QObject *parent) : QAbstractListModel(parent), _now(nowInstant())
{
    // Every change to the stored stories rereads the current place.
    connect(&news(), &News::changed, this, &StoryListModel::reload);
    reload();
}

void StoryListModel::setPlace(Place place)
{
    // Setting the same place again does nothing: no reset and no signals.
    if (place == _place)
        return;
    _place = place;
    beginResetModel();
    _stories = news().stories(StoryPlace(_place));
    _now = nowInstant();
    endResetModel();
    Q_EMIT placeChanged();
    Q_EMIT countChanged();
}

void StoryListModel::reload()
{
    std::vector<Story> next = news().stories(StoryPlace(_place));
    _now = nowInstant();

    // Removals first, then insertions; when the stories both lists share changed their
    // order, the list is simply drawn anew.
    QSet<QString> nextLinks;
    for (const Story &s : next)
        nextLinks.insert(s.link());
    // The list is walked from the end, so removing a row leaves unchanged the indices of rows
    // still to be checked. Stories are matched by link alone.
    for (int i = int(_stories.size()) - 1; i >= 0; --i)
        if (!nextLinks.contains(_stories[size_t(i)].link())) {
            beginRemoveRows({}, i, i);
            _stories.erase(_stories.begin() + i);
            endRemoveRows();
        }
    QSet<QString> kept;
    for (const Story &s : _stories)
        kept.insert(s.link());
    std::vector<QString> keptOrder;
    for (const Story &s : next)
        if (kept.contains(s.link()))
            keptOrder.push_back(s.link());
    // After the removals, _stories holds only links that are also in next. If they come in the
    // same order in next, _stories is a subsequence of next and only insertions remain. An old A,
    // B that becomes B, A fails this test and resets the list.
    bool sameOrder = keptOrder.size() == _stories.size();
    for (size_t i = 0; sameOrder && i < keptOrder.size(); ++i)
        sameOrder = keptOrder[i] == _stories[i].link();
    if (!sameOrder) {
        beginResetModel();
        _stories = std::move(next);
        endResetModel();
        Q_EMIT countChanged();
        return;
    }
    // The loop walks next, updating rows whose link matches and inserting the rest in place. With
    // old A, B, C and next B, D, C: A was removed above, then B is updated at row 0, D is inserted
    // at row 1 and C is updated at row 2.
    for (size_t i = 0; i < next.size(); ++i) {
        if (i < _stories.size() && _stories[i].link() == next[i].link()) {
            _stories[i] = next[i];
            continue;
        }
        beginInsertRows({}, int(i), int(i));
        _stories.insert(_stories.begin() + qsizetype(i), next[i]);
        endInsertRows();
    }
    // Kept rows may hold new titles, summaries or pictures, and their ages now use the new _now,
    // so every row is reported as changed.
    if (!_stories.empty())
        Q_EMIT dataChanged(index(0), index(int(_stories.size()) - 1));
    Q_EMIT countChanged();
}

bool StoryListModel::canSwipeLeft() const { return swipeDestination(StoryPlace(_place), false).has_value(); }

// Every place has a right destination in the table, so the pointer is never null here.
QString StoryListModel::rightIcon() const { return QString::fromLatin1(destinationLook(true)->bandIcon); }

QString StoryListModel::leftIcon() const
{
    const PlaceLook *look = destinationLook(false);
    // Dismissed has no left swipe, so its left icon is empty.
    return look ? QString::fromLatin1(look->bandIcon) : QString();
}

QString StoryListModel::emptyText() const { return tidings::emptyText(StoryPlace(_place)); }

const PlaceLook *StoryListModel::destinationLook(bool right) const
{
    const auto destination = swipeDestination(StoryPlace(_place), right);
    return destination ? &placeLook(*destination) : nullptr;
}

// No band is drawn where a swipe leads nowhere; its colours are then the news's, unused.
StoryListModel::ColorRole StoryListModel::rightBand() const { return destinationLook(true)->band; }
StoryListModel::ColorRole StoryListModel::rightInk() const { return destinationLook(true)->ink; }
StoryListModel::ColorRole StoryListModel::leftBand() const
{
    const PlaceLook *look = destinationLook(false);
    return look ? look->band : placeLook(StoryPlace::news).band;
}
StoryListModel::ColorRole StoryListModel::leftInk() const
{
    const PlaceLook *look = destinationLook(false);
    return look ? look->ink : placeLook(StoryPlace::news).ink;
}

int StoryListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(_stories.size()); }

QString StoryListModel::pictureSource(const std::optional<QString> &imageUrl)
{
    if (!imageUrl || imageUrl->isEmpty())
        return {};
    return QStringLiteral("image://story/") + QString::fromLatin1(QUrl::toPercentEncoding(*imageUrl));
}

QVariant StoryListModel::data(const QModelIndex &index, int role) const
{
    // Invalid or out-of-range indexes give an empty QVariant.
    if (!index.isValid() || index.row() >= int(_stories.size()))
        return {};
    const Story &story = _stories[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return story.title();
    case LinkRole:
        return story.link();
    case MetaRole:
        return storyMeta(story, _now);
    case SourceRole:
        return story.source();
    case AgeRole:
        return storyAge(story, _now);
    case SummaryRole:
        return story.summary();
    case PictureRole:
        return pictureSource(story.imageUrl());
    default:
        return {};
    }
}

QHash<int, QByteArray> StoryListModel::roleNames() const
{
    // These are the names views use to bind each role; a delegate reads TitleRole as title, for
    // example.
    return {{TitleRole, "title"}, {LinkRole, "link"},       {MetaRole, "meta"},      {SourceRole, "source"},
            {AgeRole, "age"},     {SummaryRole, "summary"}, {PictureRole, "picture"}};
}

bool StoryListModel::swipe(int row, bool right)
{
    if (row < 0 || row >= int(_stories.size()))
        return false;
    // There is no destination for a left swipe under Dismissed, and then nothing moves.
    const auto destination = swipeDestination(StoryPlace(_place), right);
    if (!destination)
        return false;
    moveWithUndo(_stories[size_t(row)], StoryPlace(_place), *destination);
    return true;
}

bool StoryListModel::open(int row)
{
    if (row < 0 || row >= int(_stories.size()))
        return false;
    // The story is copied, because moving it can change the stored stories and reload this list,
    // erasing the row.
    const Story story = _stories[size_t(row)];
    if (!openLink(story.link())) {
        Q_EMIT openFailed(story.link());
        return false;
    }
    // Only a story opened from the News moves to Viewed; opening one from another place leaves it
    // where it is.
    if (_place == News)
        news().move(story, StoryPlace::viewed);
    return true;
}

QString StoryListModel::linkAt(int row) const
{
    // A row out of range gives an empty string.
    return row >= 0 && row < int(_stories.size()) ? _stories[size_t(row)].link() : QString();
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/screens/find_feeds_model.h"

#include "tidings/services/feed_list.h"
#include "tidings/services/fetch_feed.h"
#include "tidings/services/find_feeds.h"

#include "platform/continuation.h"
#include "trellis/src/widgets/snack_bar.h"

namespace tidings {

// Backs the find field of the Feeds screen and the feeds a search returned. find sends the trimmed
// query to findFeeds and, once that ends, replaces every row through setResults. add reads one
// found feed through addFound and puts it into feedList(). Each Row carries its own adding flag
// and error, while whether it is already listed is worked out on each read from feedList(), so a
// change of that list only has to signal AddedRole for every row. stateChanged stands for error,
// searching, count and note together.
FindFeedsModel::FindFeedsModel(QObject *parent) : QAbstractListModel(parent)
{
    // A feed added here or anywhere else shows as added at once.
    connect(&feedList(), &SyncedListBase::changed, this, [this] {
        // With no rows there is no index range to signal.
        if (!_rows.empty())
            Q_EMIT dataChanged(index(0), index(int(_rows.size()) - 1), {AddedRole});
    });
}

void FindFeedsModel::setQuery(const QString &query)
{
    // Setting the same text again keeps the error shown.
    if (query == _query)
        return;
    _query = query;
    _error.clear();
    Q_EMIT queryChanged();
    // stateChanged is needed too, since note depends on both the query and the error.
    Q_EMIT stateChanged();
}

QString FindFeedsModel::note() const
{
    // The error wins over the hint. A failed search shows its error, an empty field with no error
    // shows the hint, and text with no error shows nothing.
    if (!_error.isEmpty())
        return _error;
    return _query.isEmpty() ? hint() : QString();
}

bool FindFeedsModel::listed(const QString &url)
{
    if (feedList().containsKey(url))
        return true;
    const auto twin = [&](const QString &from, const QString &to) {
        return url.startsWith(from, Qt::CaseInsensitive) && feedList().containsKey(to + url.mid(from.size()));
    };
    return twin(QStringLiteral("https://"), QStringLiteral("http://"))
           || twin(QStringLiteral("http://"), QStringLiteral("https://"));
}

QString FindFeedsModel::hint() const { return tr("theguardian.com, or words like astronomy"); }

QString FindFeedsModel::findTooltip() const
{
    return tr("**Find Feeds**\n\nGive the address of a feed, or of a site to list the feeds it offers. Or give "
              "words to search for: they are sent to Feedly, which suggests the feeds most followed there.");
}

QString FindFeedsModel::addTooltip() const
{
    return tr("**Add Feed**\n\nRead the feed and, when it works, add its stories to the news.");
}

QString FindFeedsModel::addedTooltip() const { return tr("**Added**\n\nThis is already one of your feeds."); }

int FindFeedsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(_rows.size()); }

QString FindFeedsModel::subtitle(const FoundFeed &found)
{
    QStringList parts;
    if (const auto &n = found.subscribers())
        parts << (*n == 1 ? tr("1 follower") : tr("%1 followers").arg(*n));
    parts << (found.description().isEmpty() ? found.url() : found.description());
    return parts.join(QStringLiteral(" · "));
}

QVariant FindFeedsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(_rows.size()))
        return {};
    const Row &row = _rows[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return row.found.title();
    case UrlRole:
        return row.found.url();
    case SubtitleRole:
        return subtitle(row.found);
    case ErrorRole:
        return row.error;
    case AddedRole:
        // Looked up on each read rather than stored, so a feed added anywhere shows as added after
        // the constructor's dataChanged.
        return listed(row.found.url());
    case AddingRole:
        return row.adding;
    default:
        return {};
    }
}

QHash<int, QByteArray> FindFeedsModel::roleNames() const
{
    return {{TitleRole, "title"}, {UrlRole, "url"},     {SubtitleRole, "subtitle"},
            {ErrorRole, "error"}, {AddedRole, "added"}, {AddingRole, "adding"}};
}

void FindFeedsModel::setResults(const std::vector<FoundFeed> &found)
{
    beginResetModel();
    _rows.clear();
    for (const FoundFeed &f : found)
        _rows.push_back({f, false, {}});
    endResetModel();
}

int FindFeedsModel::rowOf(const QString &url) const
{
    // The first row with exactly this address wins, and -1 means no row has it.
    for (size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i].found.url() == url)
            return int(i);
    return -1;
}

void FindFeedsModel::find()
{
    const QString text = _query.trimmed();
    // A blank query fails at once with a message, without a search, and leaves the rows as they
    // are.
    if (text.isEmpty()) {
        _error = tr("Enter a feed or site address, or words to search for.");
        Q_EMIT stateChanged();
        return;
    }
    // A find while a search runs is ignored, so the query it would have sent is never searched.
    if (_searching)
        return;
    _searching = true;
    Q_EMIT stateChanged();
    // Success and failure share one ending that replaces the results either way, so a failure
    // empties the list and its message becomes the error.
    const auto done = [this](const std::vector<FoundFeed> &found, const QString &error) {
        setResults(found);
        if (!error.isEmpty())
            _error = error;
        _searching = false;
        Q_EMIT stateChanged();
    };
    platform::then(
        findFeeds(text), this, [done](std::vector<FoundFeed> found) { done(found, {}); },
        [done](std::exception_ptr failure) { done({}, feedError(failure)); });
}

void FindFeedsModel::add(int row)
{
    // A row already being added is skipped, so repeated presses start only one add.
    if (row < 0 || row >= int(_rows.size()) || _rows[size_t(row)].adding)
        return;
    _rows[size_t(row)].adding = true;
    _rows[size_t(row)].error.clear();
    // A dataChanged without roles covers the adding and error roles at once.
    Q_EMIT dataChanged(index(row), index(row));
    // The row is found again by its address once done: a new search may have replaced the
    // results meanwhile.
    const FoundFeed found = _rows[size_t(row)].found;
    const auto done = [this, url = found.url()](const QString &error) {
        const int at = rowOf(url);
        // The address is gone from the results, so there is nothing to update, although the feed
        // may still have been added.
        if (at < 0)
            return;
        _rows[size_t(at)].adding = false;
        _rows[size_t(at)].error = error;
        Q_EMIT dataChanged(index(at), index(at));
    };
    platform::then(
        addFound(found), this,
        [done](QString title) {
            trellis::showPositiveSnackBar(tr("Added %1.").arg(title));
            done({});
        },
        [done](std::exception_ptr failure) { done(feedError(failure)); });
}

QCoro::Task<QString> FindFeedsModel::addFound(FoundFeed found)
{
    // The feed is read first, so an address that fails to answer or parse never reaches the list.
    // The stored Feed keeps the found address.
    const ParsedFeed parsed = co_await fetchFeed(found.url(), QString());
    const QString title = parsed.title.isEmpty() ? found.title() : parsed.title;
    co_await feedList().add(Feed(found.url(), title));
    co_return title;
}

} // namespace tidings

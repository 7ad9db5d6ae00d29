// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/screens/feed_list_model.h"

#include "tidings/services/news.h"
#include "tidings/utils/logging.h"
#include "tidings/utils/opml.h"

#include "platform/continuation.h"
#include "trellis/src/widgets/snack_bar.h"

#include <QFile>
#include <algorithm>
#include <QSaveFile>

namespace tidings {

// Presents the feed list to the Feeds screen as a list model, one row per feed, alongside the read
// error that news() holds for the feed's address. The constructor copies feedList().items() into
// _feeds and connects reload to the change signals of both the list and the news. reload then
// either refreshes only the two error roles or resets the whole model. remove, importOpml and
// exportOpml act on feedList() rather than on _feeds, so rows change only when the list signals
// back. Failures the user must read go out through failed, while successes show a snack bar.
FeedListModel::FeedListModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&feedList(), &SyncedListBase::changed, this, &FeedListModel::reload);
    connect(&news(), &News::changed, this, &FeedListModel::reload);
    _feeds = feedList().items();
}

void FeedListModel::reload()
{
    // The news changes twice a refresh; only the error icons can have changed then, and
    // the rows (with the button under the pointer) must stay as they are.
    std::vector<Feed> next = feedList().items();
    // Rows count as the same only when every position holds the same url and title in the same
    // order, so a reorder or a rename resets the model.
    const bool same = next.size() == _feeds.size()
                      && std::equal(next.begin(), next.end(), _feeds.begin(), [](const Feed &a, const Feed &b) {
                             return a.url() == b.url() && a.title() == b.title();
                         });
    if (same) {
        // An empty list has no index range to name, so nothing is signalled.
        if (!_feeds.empty())
            Q_EMIT dataChanged(index(0), index(int(_feeds.size()) - 1), {ErrorRole, ErrorTooltipRole});
        return;
    }
    beginResetModel();
    _feeds = std::move(next);
    endResetModel();
    // The count and its text may differ after a reset, so countChanged follows every reset but
    // never the error-only path.
    Q_EMIT countChanged();
}

// Example: 1 gives "1 feed", while 0 and 3 give "0 feeds" and "3 feeds".
QString FeedListModel::countText() const { return count() == 1 ? tr("1 feed") : tr("%1 feeds").arg(count()); }

QString FeedListModel::removeTooltip() const
{
    return tr("**Remove**\n\nStop gathering stories from this feed. Undo puts it back.");
}

QString FeedListModel::importTooltip() const
{
    return tr("**Import**\n\nAdd the feeds of an OPML file from another reader. Feeds already listed are skipped.");
}

QString FeedListModel::exportTooltip() const
{
    return tr("**Export**\n\nSave the feed list as an OPML file that other readers can import.");
}

int FeedListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(_feeds.size()); }

QString FeedListModel::errorTooltip(const QString &error)
{
    // The sentence may quote a site or an address: every markdown sign in it is escaped, so
    // that it can neither format the tooltip nor name a picture for it to fetch.
    QString escaped;
    // Leaves room for the worst case, where every character gains a backslash.
    escaped.reserve(error.size() * 2);
    for (const QChar c : error) {
        // Only ASCII punctuation and symbols get a backslash, so letters, digits, spaces and every
        // non-ASCII character pass unchanged. Example: "a.b" becomes "a\.b".
        if (c.unicode() < 0x80 && (c.isPunct() || c.isSymbol()))
            escaped += u'\\';
        escaped += c;
    }
    return tr("**Could Not Read**") + QStringLiteral("\n\n") + escaped;
}

QVariant FeedListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index, or one past the end of _feeds, gives an empty QVariant.
    if (!index.isValid() || index.row() >= int(_feeds.size()))
        return {};
    const Feed &feed = _feeds[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return feed.title();
    case UrlRole:
        return feed.url();
    case ErrorRole:
        // The error is looked up in news() on every call rather than stored in the row, which is
        // why reload can refresh these two roles without touching _feeds. A feed with no error
        // gives an empty text.
        return news().feedErrorFor(feed.url()).value_or(QString());
    case ErrorTooltipRole: {
        const auto error = news().feedErrorFor(feed.url());
        return error ? errorTooltip(*error) : QString();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> FeedListModel::roleNames() const
{
    return {{TitleRole, "title"}, {UrlRole, "url"}, {ErrorRole, "error"}, {ErrorTooltipRole, "errorTooltip"}};
}

void FeedListModel::remove(int row)
{
    if (row < 0 || row >= int(_feeds.size()))
        return;
    // Copied rather than referenced, since the lambdas run after this call and reload may replace
    // _feeds before then.
    const Feed feed = _feeds[size_t(row)];
    platform::then(
        feedList().remove(feed), this,
        [feed](int position) {
            trellis::showUndoSnackBar(tr("Removed %1.").arg(feed.title()), [feed, position] {
                // A negative position becomes no position at all, which leaves the placement to
                // add.
                feedList().add(feed, position < 0 ? std::nullopt : std::optional(position));
            });
        },
        [](std::exception_ptr failure) {
            // A failed removal is only logged, with no snack bar and no failed signal.
            qCWarning(lcScreens).noquote() << "[FeedsScreen] remove failed:" << platform::describe(failure);
        });
}

} // namespace tidings

namespace tidings {

void FeedListModel::importOpml(const QUrl &file)
{
    QFile in(file.toLocalFile());
    if (!in.open(QIODevice::ReadOnly)) {
        Q_EMIT failed(tr("Could not open %1: %2").arg(in.fileName(), in.errorString()));
        return;
    }
    std::vector<Feed> feeds;
    try {
        // A file that does not parse as OPML ends here with the parser's message, and nothing is
        // added.
        feeds = parseOpml(in.readAll());
    } catch (const platform::Error &e) {
        Q_EMIT failed(e.message());
        return;
    }
    // Counted before the move hands the feeds to addMissing. The second number is offered minus
    // added, so 5 offered and 3 added give 2.
    const int offered = int(feeds.size());
    platform::then(
        feedList().addMissing(std::move(feeds)), this,
        [offered](int added) { trellis::showPositiveSnackBar(importSummary(added, offered - added)); },
        [this](std::exception_ptr failure) { Q_EMIT failed(platform::describe(failure)); });
}

void FeedListModel::exportOpml(const QUrl &file)
{
    QSaveFile out(file.toLocalFile());
    const QByteArray opml = writeOpml(feedList().items());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves any earlier file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(opml) != opml.size() || !out.commit()) {
        Q_EMIT failed(tr("Could not write %1: %2").arg(out.fileName(), out.errorString()));
        return;
    }
    const auto n = feedList().items().size();
    trellis::showPositiveSnackBar(n == 1 ? tr("Exported 1 feed.") : tr("Exported %1 feeds.").arg(n));
}

} // namespace tidings

#include "tidings/screens/feed_list_model.h"

#include "tidings/services/news.h"

#include "trellis/src/widgets/snack_bar.h"

#include <QPointer>

namespace tidings {

FeedListModel::FeedListModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(&feedList(), &SyncedListBase::changed, this, &FeedListModel::reload);
    connect(&news(), &News::changed, this, &FeedListModel::reload);
    _feeds = feedList().items();
}

void FeedListModel::reload()
{
    beginResetModel();
    _feeds = feedList().items();
    endResetModel();
    Q_EMIT countChanged();
}

int FeedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_feeds.size());
}

QString FeedListModel::errorTooltip(const QString &error)
{
    return QStringLiteral("**Could Not Read**\n\n") + error;
}

QVariant FeedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(_feeds.size()))
        return {};
    const Feed &feed = _feeds[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return feed.title();
    case UrlRole:
        return feed.url();
    case ErrorRole:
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
    [](QPointer<FeedListModel> self, Feed feed) -> QCoro::Task<> {
        const int position = co_await feedList().remove(feed);
        if (!self)
            co_return;
        trellis::showPositiveSnackBar(QStringLiteral("Removed ") + feed.title() + QStringLiteral("."),
                                      QStringLiteral("Undo"), [feed, position] {
                                          feedList().add(feed, position < 0 ? std::nullopt : std::optional(position));
                                      });
    }(this, _feeds[size_t(row)]);
}

} // namespace tidings

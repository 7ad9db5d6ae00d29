#include "tidings/screens/news_status.h"

#include "tidings/services/news.h"

#include <QPointer>

namespace tidings {

NewsStatus::NewsStatus(QObject *parent) : QObject(parent)
{
    connect(&news(), &News::changed, this, &NewsStatus::changed);
}

bool NewsStatus::refreshing() const { return news().refreshing(); }
bool NewsStatus::empty() const { return news().newsStories().empty(); }
int NewsStatus::feedErrorCount() const { return int(news().feedErrors().size()); }

QString NewsStatus::feedErrorsTitle(int count)
{
    if (count == 1)
        return QStringLiteral("One feed could not be read.");
    return QString::number(count) + QStringLiteral(" feeds could not be read.");
}

void NewsStatus::refresh()
{
    news().refresh();
}

void NewsStatus::pullRefresh()
{
    if (_pulling)
        return;
    _pulling = true;
    Q_EMIT changed();
    [](QPointer<NewsStatus> self) -> QCoro::Task<> {
        try {
            co_await news().refresh();
        } catch (...) {
            // A refresh reports its feeds' failures itself; the pull only has to end.
        }
        if (self) {
            self->_pulling = false;
            Q_EMIT self->changed();
        }
    }(this);
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/screens/news_status.h"

#include "tidings/services/news.h"

#include "platform/continuation.h"

namespace tidings {

// Passes the news state on to the News screen. Every property reads news() on demand, and changed
// is re-emitted from News::changed, so this object holds nothing but the pull flag. pullRefresh
// sets that flag, starts a refresh and clears the flag once the refresh ends, whether or not it
// failed.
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
        return tr("One feed could not be read.");
    return tr("%1 feeds could not be read.").arg(count);
}

void NewsStatus::refresh() { news().refresh(); }

void NewsStatus::pullRefresh()
{
    // A second pull while one runs starts no further refresh.
    if (_pulling)
        return;
    _pulling = true;
    Q_EMIT changed();
    // A refresh reports its feeds' failures itself; the pull only has to end.
    const auto ended = [this] {
        _pulling = false;
        Q_EMIT changed();
    };
    platform::then(news().refresh(), this, ended, [ended](std::exception_ptr) { ended(); });
}

} // namespace tidings

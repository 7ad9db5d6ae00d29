// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/services/fetch_feed.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace tidings {

// What the last good read of one feed gave, and what its server said about that version.
struct CachedFeed {
    QString title;
    std::vector<Story> stories;
    FeedValidators validators;
};

// The stories of each feed's last good read, kept on the device so that the news shows at
// once at the next start, a feed that fails keeps its stories, and a feed that did not
// change is not downloaded again. A cache in the strict sense: one file per feed in
// $XDG_CACHE_HOME/tidings, and deleting any of it loses nothing of the user's. A file that
// cannot be read is removed and the feed read afresh.
class StoryCache {
public:
    // An empty folder means $XDG_CACHE_HOME/tidings, looked up at first use.
    explicit StoryCache(QString folder = {});
    static QString defaultFolder();
    QString folder() const;
    QString filePath(const QString &url) const;

    // The feed's entry, read from its file at the first ask; null when there is none.
    std::shared_ptr<const CachedFeed> find(const QString &url);
    // Keeps the entry in memory and on disk. A file that cannot be written is logged and
    // skipped: the cache only makes things faster.
    void store(const QString &url, CachedFeed feed);
    // Forgets the feeds not in `feeds`; their files go once they are a week old, so that a
    // second profile sharing the cache folder does not wipe the first one's at each refresh.
    void keepOnly(const std::vector<Feed> &feeds);

private:
    std::shared_ptr<const CachedFeed> readFile(const QString &url) const;

    mutable QString _folder;
    QHash<QString, std::shared_ptr<const CachedFeed>> _entries; // null: looked, nothing there
};

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_links.h"
#include "tidings/utils/html_document.h"

#include "platform/text.h"

#include <QSet>

namespace tidings {

std::vector<FoundFeed> feedLinks(const QString &html, const QUrl &page)
{
    const HtmlDocument document(html);
    QString pageTitle;
    // The visitor returns false, so only the first <title> is read and the walk stops there. Its
    // trimmed text is the fallback name for announced feeds that carry no title of their own.
    document.forEachElement("title", [&](const GumboNode *title) {
        pageTitle = platform::trimmedView(HtmlDocument::text(title)).toString();
        return false;
    });

    static const QStringList feedTypes{QStringLiteral("application/rss+xml"), QStringLiteral("application/atom+xml"),
                                       QStringLiteral("application/rdf+xml")};
    std::vector<FoundFeed> found;
    QSet<QString> seen;
    document.forEachElement("link", [&](const GumboNode *link) {
        // rel is lowered and split on single spaces, so "Alternate" or "alternate stylesheet"
        // still qualify. type is trimmed, lowered and compared as a whole against the three feed
        // types.
        const QStringList rel = HtmlDocument::attribute(link, "rel").toLower().split(u' ');
        const QString type = platform::trimmedView(HtmlDocument::attribute(link, "type").toLower()).toString();
        const QString href = platform::trimmedView(HtmlDocument::attribute(link, "href")).toString();
        if (!rel.contains(QStringLiteral("alternate")) || !feedTypes.contains(type) || href.isEmpty())
            return true;
        // Duplicates are judged on the resolved, fully encoded address. So "/feed" and an absolute
        // link to the same place on one page give a single entry, the first one met.
        const QString address = page.resolved(QUrl(href)).toString(QUrl::FullyEncoded);
        if (seen.contains(address))
            return true;
        seen.insert(address);
        QString title = platform::trimmedView(HtmlDocument::attribute(link, "title")).toString();
        // The title falls back from the link's own title attribute to the page's <title>, then to
        // the page's host name.
        if (title.isEmpty())
            title = pageTitle;
        if (title.isEmpty())
            title = page.host();
        found.emplace_back(address, title);
        return true;
    });
    return found;
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/opml.h"

#include "platform/errors.h"
#include "platform/http_client.h"

#include <QSet>
#include <QUrl>
#include <pugixml.hpp>
#include <cstring>
#include <sstream>

namespace tidings {

namespace {
// Keeps an outline only if its trimmed xmlUrl parses strictly as a web address with a host and was
// not taken before. Duplicates are matched on the exact trimmed text, so the first one in document
// order wins. A folder outline usually has no xmlUrl and is skipped here, while collect still
// walks its children.
void take(const pugi::xml_node &outline, std::vector<Feed> &feeds, QSet<QString> &seen)
{
    const QString url = QString::fromUtf8(outline.attribute("xmlUrl").value()).trimmed();
    if (url.isEmpty())
        return;
    const QUrl parsed(url, QUrl::StrictMode);
    if (!platform::isWebUrl(parsed) || parsed.host().isEmpty() || seen.contains(url))
        return;
    seen.insert(url);
    // The name falls back from title to text to the address's host, so every feed taken gets a
    // non-empty name.
    QString title = QString::fromUtf8(outline.attribute("title").value()).trimmed();
    if (title.isEmpty())
        title = QString::fromUtf8(outline.attribute("text").value()).trimmed();
    if (title.isEmpty())
        title = parsed.host();
    feeds.emplace_back(url, title);
}

// Folders hold their feeds as nested outlines. The walk follows parent links instead of
// recursing, so a file nested a hundred thousand deep cannot exhaust the stack.
void collect(const pugi::xml_node &body, std::vector<Feed> &feeds, QSet<QString> &seen)
{
    auto isOutline = [](const pugi::xml_node &n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), "outline") == 0;
    };
    auto nextOutline = [&](pugi::xml_node n) {
        while (n && !isOutline(n))
            n = n.next_sibling();
        return n;
    };
    // This is a depth-first walk in document order: go down to the first child outline, else to
    // the next sibling, else climb until an ancestor has a later sibling. With outlines A (holding
    // A1 and A2) and then B, the order is A, A1, A2, B; the climb from B reaches body and ends. A
    // missing body is a null node with no children, so the loop never runs.
    pugi::xml_node c = nextOutline(body.first_child());
    while (c) {
        take(c, feeds, seen);
        if (const pugi::xml_node inner = nextOutline(c.first_child())) {
            c = inner;
            continue;
        }
        pugi::xml_node next = nextOutline(c.next_sibling());
        while (!next) {
            c = c.parent();
            // Reaching body ends the walk; without this check the climb would go on to body's own
            // siblings and ancestors.
            if (!c || c == body)
                return;
            next = nextOutline(c.next_sibling());
        }
        c = next;
    }
}

// XML 1.0 allows no control character but tab and line breaks, and no U+FFFE, U+FFFF or
// lone surrogate; a title from a feed may hold any of them, and one would make the whole
// file unreadable for the reader it is meant for.
std::string xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A high surrogate followed by a low one is a valid pair, and both are copied together.
        // Any other surrogate falls through and is dropped below, so a title with U+0001 between
        // two letters comes out as just the two letters.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out += text[i];
            out += text[++i];
            continue;
        }
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            continue;
        out += text[i];
    }
    return out.toStdString();
}
} // namespace

std::vector<Feed> parseOpml(const QByteArray &document)
{
    pugi::xml_document doc;
    // This fails both for text pugixml cannot read and for well-formed XML whose root is not opml,
    // compared case-sensitively.
    if (!doc.load_buffer(document.constData(), size_t(document.size()))
        || std::string(doc.document_element().name()) != "opml")
        throw platform::FormatError(QStringLiteral("This is not an OPML file."));
    std::vector<Feed> feeds;
    QSet<QString> seen;
    collect(doc.document_element().child("body"), feeds, seen);
    return feeds;
}

QByteArray writeOpml(const std::vector<Feed> &feeds)
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto opml = doc.append_child("opml");
    opml.append_attribute("version") = "2.0";
    opml.append_child("head").append_child("title").text() = "Tidings feeds";
    auto body = opml.append_child("body");
    for (const Feed &feed : feeds) {
        auto outline = body.append_child("outline");
        // The title is filtered once and written as both text and title; pugixml escapes quotes,
        // ampersands and angle brackets in attribute values when it saves.
        const std::string title = xmlText(feed.title());
        outline.append_attribute("type") = "rss";
        outline.append_attribute("text") = title.c_str();
        outline.append_attribute("title") = title.c_str();
        outline.append_attribute("xmlUrl") = xmlText(feed.url()).c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

QString importSummary(int added, int alreadyListed)
{
    // For example, 2 and 1 give "Added 2 feeds; 1 was already listed.", and 0 and 0 give "Added 0
    // feeds."
    QString text = added == 1 ? QStringLiteral("Added 1 feed") : QStringLiteral("Added %1 feeds").arg(added);
    if (alreadyListed > 0)
        text += alreadyListed == 1 ? QStringLiteral("; 1 was already listed")
                                   : QStringLiteral("; %1 were already listed").arg(alreadyListed);
    return text + QLatin1Char('.');
}

} // namespace tidings

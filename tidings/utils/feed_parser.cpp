// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_parser.h"
#include "tidings/utils/feed_date.h"
#include "tidings/utils/plain_text.h"

#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/text.h"

#include <QUrl>
#include <pugixml.hpp>
#include <cstring>

namespace tidings {

namespace {

const QString &notAFeed()
{
    static const QString text = QStringLiteral("This is not an RSS or Atom feed.");
    return text;
}

// Drops any namespace prefix by taking what follows the last colon: "media:thumbnail" gives
// "thumbnail", and "title" stays "title".
const char *localName(const pugi::xml_node &node)
{
    const char *name = node.name();
    const char *colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool named(const pugi::xml_node &node, const char *name) { return std::strcmp(localName(node), name) == 0; }

// Returns the first element child with that local name, or a null node. A null node turns into an
// empty string in trimmedText, so callers chain through it without checks.
pugi::xml_node child(const pugi::xml_node &element, const char *name)
{
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && named(c, name))
            return c;
    return {};
}

// Walks the tree by its parent links rather than by recursion: a hostile feed may nest
// elements a hundred thousand deep.
void innerText(const pugi::xml_node &node, std::string &out)
{
    // Depth first in document order. It goes down into an element before its siblings and climbs
    // parents after a last child. It stops on climbing back to `node`, so text beyond `node` is
    // never read. Only text and CDATA are kept; comments and processing instructions add nothing.
    pugi::xml_node c = node.first_child();
    while (c) {
        const auto type = c.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata)
            out += c.value();
        if (type == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (c && !c.next_sibling()) {
            c = c.parent();
            if (c == node)
                return;
        }
        if (c)
            c = c.next_sibling();
    }
}

QString trimmedText(const pugi::xml_node &node)
{
    if (!node)
        return {};
    // The usual case, one text node, needs no concatenation.
    const pugi::xml_node first = node.first_child();
    // A single text or CDATA child is converted directly; anything else, such as mixed text and
    // markup, is gathered by innerText first.
    if (first && !first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return platform::trimmedView(QString::fromUtf8(first.value())).toString();
    std::string collected;
    innerText(node, collected);
    return platform::trimmedView(QString::fromStdString(collected)).toString();
}

QString text(const pugi::xml_node &element, const char *name) { return trimmedText(child(element, name)); }

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
bool hasScheme(QStringView reference)
{
    // The scheme is letters, digits, "+", "-" or "." up to the first colon. "mailto:x" has one,
    // but "1a:b", "/a:b" and "a/b:c" do not, because the scan fails on the offending character
    // before reaching any colon.
    if (reference.isEmpty() || !isAsciiLetter(reference[0].unicode()))
        return false;
    for (qsizetype i = 1; i < reference.size(); ++i) {
        const char16_t c = reference[i].unicode();
        if (c == u':')
            return true;
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return false;
}

// A link as the story will keep it. Absolute links stay exactly as written, so that the
// links already kept in the user's lists still match; a relative one is resolved against
// the xml:base attributes in scope (each relative to the one outside it), and against the
// feed's own address below them all. Without any absolute base it stays as written.
QString resolvedLink(const pugi::xml_node &at, const QString &reference, const QUrl &document)
{
    const QStringView trimmed = platform::trimmedView(reference);
    // Empty or scheme-bearing references are returned untrimmed, exactly as the feed wrote them.
    if (trimmed.isEmpty() || hasScheme(trimmed))
        return reference;
    std::vector<const char *> bases;
    for (pugi::xml_node n = at; n; n = n.parent())
        if (const pugi::xml_attribute b = n.attribute("xml:base"))
            bases.push_back(b.value());
    QUrl base = document;
    for (auto it = bases.rbegin(); it != bases.rend(); ++it) {
        const QUrl step(platform::trimmedView(QString::fromUtf8(*it)).toString());
        // With no feed address the base starts empty, so the outermost xml:base is taken as
        // written, even if it is itself relative.
        base = base.isEmpty() ? step : base.resolved(step);
    }
    // A base that is still relative, for instance with no address and only relative xml:base
    // values, leaves the reference untouched.
    if (!base.isValid() || base.isRelative())
        return reference;
    const QUrl resolved = base.resolved(QUrl(trimmed.toString()));
    // A successfully resolved link comes from the trimmed reference. If resolution fails, the
    // original untrimmed text is returned.
    return resolved.isValid() ? resolved.toString(QUrl::FullyEncoded) : reference;
}

// Atom text constructs of type "text", the default, hold the text itself: a literal "<"
// in them is a character, not markup. Only "html" (and xhtml, whose markup the inner text
// already dropped) goes through the HTML reader.
bool isLiteralText(const pugi::xml_node &construct)
{
    // A missing type attribute, or a null construct node, reads as an empty value and therefore
    // counts as literal text.
    const char *type = construct.attribute("type").value();
    return !*type || std::strcmp(type, "text") == 0;
}

QString plain(const QString &text, bool literal)
{
    // Literal text only has its white space collapsed; everything else is read as HTML by
    // plainText.
    return literal ? platform::collapseWhitespace(text) : plainText(text);
}

std::optional<QString> image(const pugi::xml_node &item, const QUrl &document)
{
    struct Finder : pugi::xml_tree_walker {
        pugi::xml_node thumbnail;
        pugi::xml_node media;
        bool for_each(pugi::xml_node &node) override
        {
            if (node.type() != pugi::node_element)
                return true;
            const pugi::xml_attribute url = node.attribute("url");
            if (!url)
                return true;
            const char *name = localName(node);
            if (std::strcmp(name, "thumbnail") == 0) {
                thumbnail = node;
                return false; // a thumbnail beats anything found before or after it
            }
            if (!media && std::strcmp(name, "link") != 0) {
                const char *type = node.attribute("type").value();
                const char *medium = node.attribute("medium").value();
                if (std::strncmp(type, "image/", 6) == 0 || std::strcmp(medium, "image") == 0
                    || (std::strcmp(name, "content") == 0 && !*type && !*medium))
                    media = node;
            }
            return true;
        }
    } finder;
    const_cast<pugi::xml_node &>(item).traverse(finder);
    // A thumbnail wins over any media candidate, even one found earlier in the item.
    const pugi::xml_node found = finder.thumbnail ? finder.thumbnail : finder.media;
    if (!found)
        return std::nullopt;
    // The picture address is resolved like a story link, through the xml:base values in scope at
    // the chosen element.
    return resolvedLink(found, QString::fromUtf8(found.attribute("url").value()), document);
}

// A year outside 1 to 9999 is no date anyone meant; shown, it reads as nonsense.
std::optional<platform::Instant> storyDate(const QString &text)
{
    // The bounds are built once. The accepted range runs from year 1 up to, but not including,
    // year 10000. A date outside it, like an unparsable one, leaves the story without a date
    // rather than dropping it.
    static const platform::Instant first = platform::instantFromFields(1, 1, 1, 0, 0, 0);
    static const platform::Instant end = platform::instantFromFields(10000, 1, 1, 0, 0, 0);
    const auto date = parseFeedDate(text);
    if (date && (*date < first || *date >= end))
        return std::nullopt;
    return date;
}

struct StoryText {
    QString text;
    bool literal = false; // plain text already, not HTML
};

std::optional<Story> story(const StoryText &title, const QString &link, const StoryText &summary, const QString &date,
                           const QString &source, std::optional<QString> picture)
{
    // A title and a link are both required; an item lacking either is dropped. An empty summary is
    // allowed.
    if (title.text.isEmpty() || link.isEmpty())
        return std::nullopt;
    return Story(plain(title.text, title.literal), link, source, plain(summary.text, summary.literal), storyDate(date),
                 std::move(picture));
}

std::optional<Story> rssStory(const pugi::xml_node &item, const QString &source, const QUrl &document)
{
    const pugi::xml_node guid = child(item, "guid");
    // isPermaLink counts as true unless it is exactly "false", including when there is no guid.
    // The guid is then only used if it exists.
    const bool permalink = std::strcmp(guid.attribute("isPermaLink").value(), "false") != 0;
    pugi::xml_node linkNode = child(item, "link");
    QString link = trimmedText(linkNode);
    if (link.isEmpty() && permalink && guid) {
        // linkNode follows the guid, so xml:base is looked up from where the link text actually
        // came from.
        linkNode = guid;
        link = trimmedText(guid);
    }
    link = resolvedLink(linkNode, link, document);
    QString date = text(item, "pubDate");
    // RSS 2.0's pubDate is preferred; "date" matches any prefixed date element, such as the one
    // RSS 1.0 feeds use.
    if (date.isEmpty())
        date = text(item, "date");
    // RSS titles and descriptions are always treated as HTML, since the literal flag defaults to
    // false.
    return story({text(item, "title")}, link, {text(item, "description")}, date, source, image(item, document));
}

std::optional<Story> atomStory(const pugi::xml_node &entry, const QString &source, const QUrl &document)
{
    // The first link with rel="alternate" or with no rel at all is chosen, else the first link of
    // any rel. Without any link the href reads empty, resolvedLink returns it unchanged, and story
    // drops the entry.
    pugi::xml_node chosen;
    pugi::xml_node first;
    for (pugi::xml_node c = entry.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !named(c, "link"))
            continue;
        if (!first)
            first = c;
        const pugi::xml_attribute rel = c.attribute("rel");
        if (!rel || std::strcmp(rel.value(), "alternate") == 0) {
            chosen = c;
            break;
        }
    }
    if (!chosen)
        chosen = first;
    const QString link = resolvedLink(chosen, QString::fromUtf8(chosen.attribute("href").value()), document);
    pugi::xml_node summaryNode = child(entry, "summary");
    QString summary = trimmedText(summaryNode);
    if (summary.isEmpty()) {
        // summaryNode moves to the content element, so isLiteralText checks the type of the
        // element whose text is actually used.
        summaryNode = child(entry, "content");
        summary = trimmedText(summaryNode);
    }
    QString date = text(entry, "published");
    if (date.isEmpty())
        date = text(entry, "updated");
    const pugi::xml_node title = child(entry, "title");
    return story({trimmedText(title), isLiteralText(title)}, link, {summary, isLiteralText(summaryNode)}, date, source,
                 image(entry, document));
}

bool isSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

ParsedFeed parseFeed(const QString &text, const QString &source, const QString &address)
{
    // Re-encodes to UTF-8 and defers to the byte overload.
    return parseFeed(text.toUtf8(), source, address);
}

ParsedFeed parseFeed(QByteArray utf8, const QString &source, const QString &address)
{
    // Trim white space and byte-order marks at both ends without decoding the whole body.
    qsizetype begin = 0, end = utf8.size();
    // Any mix and repetition of ASCII white space, byte-order marks and the two-byte sequence
    // checked next is skipped at the front. At the back only ASCII white space is removed.
    for (;;) {
        if (begin < end && isSpaceByte(utf8[begin]))
            ++begin;
        else if (end - begin >= 3 && utf8.mid(begin, 3) == "\xEF\xBB\xBF")
            begin += 3;
        else if (end - begin >= 2 && utf8.mid(begin, 2) == "\xC2\xA0")
            begin += 2;
        else
            break;
    }
    while (end > begin && isSpaceByte(utf8[end - 1]))
        --end;

    pugi::xml_document doc;
    // The in-place load parses inside utf8's own buffer and node strings point into it. So utf8
    // has to outlive doc, which holds because both end with this call.
    const auto result =
        doc.load_buffer_inplace(utf8.data() + begin, size_t(end - begin), pugi::parse_default, pugi::encoding_utf8);
    // No element at all after trimming, such as an empty body or only comments, is reported apart
    // from malformed XML.
    if (result.status == pugi::status_no_document_element)
        throw EmptyDocumentError(QStringLiteral("The document holds no element."));
    if (!result)
        throw platform::FormatError(notAFeed());

    const pugi::xml_node root = doc.document_element();
    const char *rootName = localName(root);
    // The root's local name picks the format. For "feed" (Atom) the entries are the root's own
    // children. For "rss" the items sit in <channel>. For "RDF" the title comes from <channel>,
    // but the items are its siblings under the root. Any other root, or a missing channel, is a
    // FormatError.
    const bool atom = std::strcmp(rootName, "feed") == 0;
    const bool rdf = std::strcmp(rootName, "RDF") == 0;
    pugi::xml_node container;
    if (atom)
        container = root;
    else if (rdf || std::strcmp(rootName, "rss") == 0)
        container = child(root, "channel");
    if (!container)
        throw platform::FormatError(notAFeed());

    ParsedFeed feed;
    const pugi::xml_node title = child(container, "title");
    // Atom titles honour their type attribute; RSS and RDF titles always go through the HTML
    // reader.
    feed.title = plain(trimmedText(title), atom && isLiteralText(title));
    // An empty address gives an empty QUrl, which resolvedLink treats as having no feed address.
    const QUrl document = address.isEmpty() ? QUrl() : QUrl(address);
    const pugi::xml_node itemsParent = rdf ? root : container;
    const char *itemName = atom ? "entry" : "item";
    // Only direct children are scanned, in document order. Items whose story() comes back empty
    // are skipped without failing the feed.
    for (pugi::xml_node c = itemsParent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || !named(c, itemName))
            continue;
        if (auto s = atom ? atomStory(c, source, document) : rssStory(c, source, document))
            feed.stories.push_back(std::move(*s));
    }
    return feed;
}

} // namespace tidings

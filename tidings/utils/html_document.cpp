// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/html_document.h"

#include <gumbo.h>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace tidings {

namespace {

// At most this many elements may be open at once; the start tag that would open one more is where
// the HTML is cut.
constexpr int kNestingLimit = 512;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

QString lowerName(QStringView name)
{
    QString lower(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        lower[i] = name[i].toLower();
    return lower;
}

// Case-insensitive match against eighteen names: sixteen in the array, plus "track" and "wbr". The
// length check skips the comparison for names that cannot match.
bool isVoidTag(QStringView name)
{
    static constexpr std::array<std::string_view, 16> tags{"area",  "base",  "basefont", "bgsound", "br",    "col",
                                                           "embed", "frame", "hr",       "img",     "input", "keygen",
                                                           "link",  "meta",  "param",    "source"};
    for (std::string_view tag : tags)
        if (name.size() == qsizetype(tag.size())
            && name.compare(QLatin1StringView(tag.data(), qsizetype(tag.size())), Qt::CaseInsensitive) == 0)
            return true;
    return name.compare(u"track", Qt::CaseInsensitive) == 0 || name.compare(u"wbr", Qt::CaseInsensitive) == 0;
}

// Elements that a start tag of the same name closes, so that "<li>a<li>b" stays one level.
bool closesItself(QStringView name)
{
    for (const char16_t *tag : {u"p", u"li", u"dt", u"dd", u"option", u"tr", u"td", u"th"})
        if (name.compare(QStringView(tag), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// In text() a block element adds a space where it starts and where it ends, so "<p>a</p><p>b</p>"
// reads " a  b " and not "ab".
bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

// Only these node types carry a children vector; text, CDATA, comment and white-space nodes have
// none.
bool hasChildren(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE || node->type == GUMBO_NODE_DOCUMENT;
}

// Template nodes keep their children in the element part, as elements do.
const GumboVector &childrenOf(const GumboNode *node)
{
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

// Visits every node below `root` in document order, with an explicit stack: a document
// from the web may nest far deeper than the call stack could follow. `enter` returns false
// to stop; `leave` runs after an element's children.
template<typename Enter, typename Leave>
void walkTree(const GumboNode *root, Enter enter, Leave leave)
{
    struct Frame {
        const GumboNode *node;
        // next is the index of the next child to enter.
        unsigned next;
    };
    std::vector<Frame> stack;
    if (!enter(root))
        return;
    if (hasChildren(root))
        stack.push_back({root, 0});
    while (!stack.empty()) {
        // top is not touched after a push_back, which may reallocate the stack and leave the
        // reference dangling.
        Frame &top = stack.back();
        const GumboVector &children = childrenOf(top.node);
        if (top.next >= children.length) {
            const GumboNode *done = top.node;
            stack.pop_back();
            // leave runs once every child has been entered, so leave calls come in post-order.
            leave(done);
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children.data[top.next++]);
        // A false from enter abandons the walk at once; leave is not called for the elements still
        // open.
        if (!enter(child))
            return;
        if (hasChildren(child))
            stack.push_back({child, 0});
        else
            leave(child);
    }
}

} // namespace

// Returns the index of the "<" of the start tag that would leave more than kNestingLimit elements
// open, or -1. An end tag closes its nearest open namesake and everything opened after it, and an
// unmatched end tag is ignored. Comments are skipped whole, and quoted attribute values may
// contain ">".
qsizetype HtmlDocument::nestingLimitAt(QStringView html)
{
    // A rough reading of the tags, erring on the deep side: void elements and tags that
    // close their own kind are counted as the parser would, anything else stays open
    // until an end tag of its name.
    std::vector<QString> open;
    const qsizetype n = html.size();
    qsizetype i = html.indexOf(u'<');
    while (i >= 0 && i < n) {
        const qsizetype tagStart = i;
        const bool end = i + 1 < n && html[i + 1] == u'/';
        qsizetype j = i + (end ? 2 : 1);
        // In "a < <b>" the first "<" is followed by a space, so the scan resumes just after it and
        // finds "<b>".
        qsizetype resume = tagStart + 1; // a "<" that starts nothing may be followed by one that does
        if (j < n && isAsciiLetter(html[j])) {
            const qsizetype nameStart = j;
            while (j < n && html[j] != u'>' && html[j] != u'/' && !html[j].isSpace())
                ++j;
            const QString name = lowerName(html.mid(nameStart, j - nameStart));
            while (j < n && html[j] != u'>') {
                if (html[j] == u'"' || html[j] == u'\'') {
                    const qsizetype close = html.indexOf(html[j], j + 1);
                    // An unclosed quote runs to the end of the text, which ends both loops and the
                    // scan.
                    j = close < 0 ? n : close;
                }
                ++j;
            }
            if (end) {
                for (qsizetype k = qsizetype(open.size()) - 1; k >= 0; --k)
                    if (open[size_t(k)] == name) {
                        open.resize(size_t(k));
                        break;
                    }
            } else if (!isVoidTag(name)) {
                if (closesItself(name) && !open.empty() && open.back() == name)
                    open.pop_back();
                open.push_back(name);
                if (open.size() > size_t(kNestingLimit))
                    return tagStart;
            }
            resume = j;
        } else if (html.mid(i, 4) == u"<!--") {
            const qsizetype close = html.indexOf(u"-->", i + 4);
            resume = close < 0 ? n : close + 3;
        }
        i = resume < n ? html.indexOf(u'<', resume) : -1;
    }
    return -1;
}

HtmlDocument::HtmlDocument(const QString &html)
{
    // Nesting beyond any real page is cut off where it begins: the parser checks each new
    // element against all open ones and frees its tree by recursion.
    const qsizetype limit = nestingLimitAt(html);
    // Everything from the offending tag onward is dropped. With 600 nested divs the parser sees
    // only the first 512 and the text before the 513th.
    _utf8 = limit < 0 ? html.toUtf8() : QStringView(html).left(limit).toUtf8();
    // _utf8 is kept as a member because Gumbo's output points into the buffer it parsed.
    _output = gumbo_parse_with_options(&kGumboDefaultOptions, _utf8.constData(), size_t(_utf8.size()));
}

HtmlDocument::~HtmlDocument() { gumbo_destroy_output(&kGumboDefaultOptions, _output); }

void HtmlDocument::forEachElement(const char *tag, const std::function<bool(const GumboNode *)> &visit) const
{
    walkTree(
        _output->document,
        [&](const GumboNode *node) {
            // Only elements and templates can match. Unknown tags get no name and never match, and
            // known tags compare by Gumbo's lower-case names, so `tag` must be lower case.
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
                return true;
            const char *name =
                node->v.element.tag == GUMBO_TAG_UNKNOWN ? nullptr : gumbo_normalized_tagname(node->v.element.tag);
            // For a matching element visit's answer decides whether the walk goes on; every other
            // node lets it continue.
            return !(name && std::strcmp(name, tag) == 0) || visit(node);
        },
        [](const GumboNode *) {});
}

QString HtmlDocument::attribute(const GumboNode *element, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&element->v.element.attributes, name);
    // A missing attribute gives a null QString, which callers see as empty.
    return a ? QString::fromUtf8(a->value) : QString();
}

bool HtmlDocument::hasAttribute(const GumboNode *element, const char *name)
{
    return gumbo_get_attribute(&element->v.element.attributes, name) != nullptr;
}

// Text, CDATA and white-space nodes are concatenated in document order, and comments are left out.
// Block spacing comes from blockEdge on both entry and exit.
QString HtmlDocument::text(const GumboNode *node)
{
    std::string out;
    auto blockEdge = [&](const GumboNode *n) {
        // The starting node itself adds no space, so text() of a single <p> does not begin or end
        // with one.
        if (n != node && n->type == GUMBO_NODE_ELEMENT && isBlock(n->v.element.tag))
            out += ' ';
    };
    walkTree(
        node,
        [&](const GumboNode *n) {
            if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_CDATA || n->type == GUMBO_NODE_WHITESPACE)
                out += n->v.text.text;
            else
                blockEdge(n);
            return true;
        },
        blockEdge);
    return QString::fromStdString(out);
}

QString HtmlDocument::text() const { return text(_output->document); }

} // namespace tidings

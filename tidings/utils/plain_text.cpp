// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/plain_text.h"
#include "tidings/utils/html_document.h"
#include "tidings/utils/html_entities_table.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace tidings {

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiAlnum(QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// Tags whose only effect on the text is where it starts and ends. Anything else (tables,
// raw-text elements like script or textarea, pre with its dropped first line break, forms,
// foreign content) goes to the full parser, whose tree rules would move or keep text.
bool isPlainTag(QStringView name)
{
    static constexpr std::array<std::string_view, 56> tags{
        "a",      "abbr", "article", "aside",   "b",     "big",    "blockquote", "br",         "center", "cite",
        "code",   "dd",   "del",     "div",     "dl",    "dt",     "em",         "figcaption", "figure", "font",
        "footer", "h1",   "h2",      "h3",      "h4",    "h5",     "h6",         "header",     "hr",     "i",
        "img",    "ins",  "kbd",     "li",      "main",  "mark",   "nav",        "ol",         "p",      "picture",
        "q",      "s",    "samp",    "section", "small", "source", "span",       "strike",     "strong", "sub",
        "sup",    "time", "tt",      "u",       "ul",    "wbr"};
    if (name.size() > 10)
        return false;
    char lower[11];
    for (qsizetype i = 0; i < name.size(); ++i)
        lower[i] = char(name[i].toLower().unicode());
    return std::binary_search(tags.begin(), tags.end(), std::string_view(lower, size_t(name.size())));
}

// Tags that end a line in a browser: dropping them must leave a space, or "minutes.</p><p>Work"
// would read as one word.
bool isBlockTag(QStringView name)
{
    // Sorted; the table and form tags only reach here on the lenient read.
    static constexpr std::array<std::string_view, 41> tags{
        "address", "article", "aside", "blockquote", "br",         "caption", "center", "dd",    "details",
        "div",     "dl",      "dt",    "fieldset",   "figcaption", "figure",  "footer", "form",  "h1",
        "h2",      "h3",      "h4",    "h5",         "h6",         "header",  "hr",     "li",    "main",
        "nav",     "ol",      "p",     "pre",        "section",    "summary", "table",  "tbody", "td",
        "tfoot",   "th",      "thead", "tr",         "ul"};
    if (name.size() > 10)
        return false;
    char lower[11];
    for (qsizetype i = 0; i < name.size(); ++i)
        lower[i] = char(name[i].toLower().unicode());
    const std::string_view key(lower, size_t(name.size()));
    return std::binary_search(tags.begin(), tags.end(), key);
}

const char *namedReference(QStringView name)
{
    if (name.size() > 40)
        return nullptr;
    char key[41];
    for (qsizetype i = 0; i < name.size(); ++i)
        key[i] = char(name[i].unicode());
    key[name.size()] = 0;
    const auto *begin = std::begin(html_entities::table), *end = std::end(html_entities::table);
    const auto *it = std::lower_bound(
        begin, end, key, [](const html_entities::Entity &e, const char *k) { return std::strcmp(e.name, k) < 0; });
    return it != end && std::strcmp(it->name, key) == 0 ? it->utf8 : nullptr;
}

// Code points a numeric reference may give without the parser's repairs (control
// characters, surrogates, non-characters and the Windows-1252 remapping range).
bool isPlainCodePoint(char32_t c)
{
    if (c == 0x09 || c == 0x0A || c == 0x0C || (c >= 0x20 && c <= 0x7E))
        return true;
    if (c < 0xA0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF))
        return false;
    return (c & 0xFFFE) != 0xFFFE;
}

// The text of an HTML fragment made only of text, plain tags, comments and well-formed
// references; false when anything else appears and the full parser must decide. A lenient
// read never gives up: every tag is dropped and a reference it cannot decode stays as written.
bool simpleHtmlText(QStringView text, QString &out, bool lenient = false)
{
    const qsizetype n = text.size();
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'<') {
            const QChar next = i + 1 < n ? text[i + 1] : QChar();
            if (isAsciiLetter(next) || (next == u'/' && i + 2 < n && isAsciiLetter(text[i + 2]))) {
                qsizetype j = i + (next == u'/' ? 2 : 1);
                const qsizetype nameStart = j;
                while (j < n && isAsciiAlnum(text[j]))
                    ++j;
                const QStringView name = text.mid(nameStart, j - nameStart);
                if (!lenient && !isPlainTag(name))
                    return false;
                // Attributes: quoted values may hold ">".
                while (j < n && text[j] != u'>') {
                    if (text[j] == u'"' || text[j] == u'\'') {
                        const qsizetype close = text.indexOf(text[j], j + 1);
                        if (close < 0) {
                            if (!lenient)
                                return false;
                            j = n;
                            break;
                        }
                        j = close;
                    } else if (text[j] == u'<' && !lenient) {
                        return false;
                    }
                    ++j;
                }
                if (j >= n && !lenient)
                    return false;
                if (isBlockTag(name))
                    out += u' ';
                i = j + 1;
            } else if (text.mid(i, 4) == u"<!--") {
                if (!lenient && (text.mid(i + 4, 1) == u">" || text.mid(i + 4, 2) == u"->"))
                    return false;
                const qsizetype close = text.indexOf(u"-->", i + 4);
                if (!lenient && (close < 0 || text.mid(i + 4, close - i - 4).contains(u"--!")))
                    return false;
                i = close < 0 ? n : close + 3;
            } else if (next == u'!' || next == u'/' || next == u'?') {
                if (!lenient)
                    return false;
                const qsizetype close = text.indexOf(u'>', i + 1);
                i = close < 0 ? n : close + 1;
            } else {
                out += c; // "<" before a space, a digit or the end is just a character
                ++i;
            }
        } else if (c == u'&') {
            const QChar next = i + 1 < n ? text[i + 1] : QChar();
            if (next == u'#') {
                qsizetype j = i + 2;
                const bool hex = j < n && (text[j] == u'x' || text[j] == u'X');
                if (hex)
                    ++j;
                char32_t value = 0;
                const qsizetype digitsStart = j;
                while (j < n && j - digitsStart < 8) {
                    const char16_t d = text[j].unicode();
                    int digit;
                    if (d >= u'0' && d <= u'9')
                        digit = d - u'0';
                    else if (hex && d >= u'a' && d <= u'f')
                        digit = d - u'a' + 10;
                    else if (hex && d >= u'A' && d <= u'F')
                        digit = d - u'A' + 10;
                    else
                        break;
                    value = value * (hex ? 16 : 10) + char32_t(digit);
                    ++j;
                }
                if (j == digitsStart || j >= n || text[j] != u';' || !isPlainCodePoint(value)) {
                    if (!lenient)
                        return false;
                    out += c;
                    ++i;
                } else {
                    out += QString::fromUcs4(&value, 1);
                    i = j + 1;
                }
            } else if (isAsciiAlnum(next)) {
                qsizetype j = i + 1;
                while (j < n && isAsciiAlnum(text[j]))
                    ++j;
                const char *value = j < n && text[j] == u';' ? namedReference(text.mid(i + 1, j - i - 1)) : nullptr;
                if (!value) {
                    if (!lenient)
                        return false; // legacy references without ";" and unknown names
                    out += c;
                    ++i;
                } else {
                    out += QString::fromUtf8(value);
                    i = j + 1;
                }
            } else {
                out += c;
                ++i;
            }
        } else if (!lenient && (c.unicode() == 0 || c == u'\r')) {
            return false;
        } else {
            out += c;
            ++i;
        }
    }
    return true;
}

} // namespace

QString plainTextByParser(QStringView text)
{
    // Markup nested deeper than any page needs is read without the parser's tree, whose
    // building and freeing grow with the depth.
    if (HtmlDocument::nestingLimitAt(text) >= 0) {
        QString lenient;
        simpleHtmlText(text, lenient, true);
        return platform::collapseWhitespace(lenient);
    }
    const HtmlDocument document(text.toString());
    return platform::collapseWhitespace(document.text());
}

QString plainText(QStringView text)
{
    // Most titles and many summaries hold no markup and no references at all; for those
    // the HTML parser would only hand the same characters back, at a hundred times the cost.
    if (!text.contains(u'<') && !text.contains(u'&'))
        return platform::collapseWhitespace(text);
    // Most of the rest is paragraphs, links and emphasis with a few references: read those
    // here, and leave every case where the parser's tree rules matter to the parser.
    QString simple;
    if (simpleHtmlText(text, simple))
        return platform::collapseWhitespace(simple);
    return plainTextByParser(text);
}

} // namespace tidings

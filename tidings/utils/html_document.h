// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

typedef struct GumboInternalNode GumboNode;
typedef struct GumboInternalOutput GumboOutput;

namespace tidings {

// An HTML document parsed the way browsers do, so that any text at all gives a tree.
// Markup nested deeper than any real page is cut off where the nesting gets too deep.
class HtmlDocument {
public:
    explicit HtmlDocument(const QString &html);
    // Where the nesting of `html` first gets deeper than a document is read, or -1.
    static qsizetype nestingLimitAt(QStringView html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // Every element of that tag name, in document order. Return false to stop.
    void forEachElement(const char *tag, const std::function<bool(const GumboNode *)> &visit) const;

    static QString attribute(const GumboNode *element, const char *name); // empty when missing
    static bool hasAttribute(const GumboNode *element, const char *name);
    // The text of every text node below, with a space where a block element (a paragraph,
    // a list item, a line break, a heading, a table cell, a division) begins or ends.
    static QString text(const GumboNode *node);
    QString text() const; // the same for the whole document

private:
    QByteArray _utf8;
    GumboOutput *_output = nullptr;
};

} // namespace tidings

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

typedef struct GumboInternalNode GumboNode;
typedef struct GumboInternalOutput GumboOutput;

namespace tidings {

// An HTML document parsed the way browsers do, so that any text at all gives a tree.
class HtmlDocument {
public:
    explicit HtmlDocument(const QString &html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // Every element of that tag name, in document order. Return false to stop.
    void forEachElement(const char *tag, const std::function<bool(const GumboNode *)> &visit) const;

    static QString attribute(const GumboNode *element, const char *name); // empty when missing
    static bool hasAttribute(const GumboNode *element, const char *name);
    static QString text(const GumboNode *node); // the text of every text node below
    QString text() const;                       // the same for the whole document

private:
    QByteArray _utf8;
    GumboOutput *_output;
};

} // namespace tidings

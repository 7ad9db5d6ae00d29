#include "tidings/utils/html_document.h"

#include <gumbo.h>
#include <cstring>

namespace tidings {

HtmlDocument::HtmlDocument(const QString &html)
    : _utf8(html.toUtf8())
    , _output(gumbo_parse_with_options(&kGumboDefaultOptions, _utf8.constData(), size_t(_utf8.size())))
{
}

HtmlDocument::~HtmlDocument() { gumbo_destroy_output(&kGumboDefaultOptions, _output); }

namespace {
bool walk(const GumboNode *node, const char *tag, const std::function<bool(const GumboNode *)> &visit)
{
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE && node->type != GUMBO_NODE_DOCUMENT)
        return true;
    if (node->type != GUMBO_NODE_DOCUMENT) {
        const char *name = node->v.element.tag == GUMBO_TAG_UNKNOWN ? nullptr : gumbo_normalized_tagname(node->v.element.tag);
        if (name && std::strcmp(name, tag) == 0 && !visit(node))
            return false;
    }
    const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        if (!walk(static_cast<const GumboNode *>(children.data[i]), tag, visit))
            return false;
    return true;
}

void collect(const GumboNode *node, std::string &out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE) {
        out += node->v.text.text;
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE && node->type != GUMBO_NODE_DOCUMENT)
        return;
    const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        collect(static_cast<const GumboNode *>(children.data[i]), out);
}
} // namespace

void HtmlDocument::forEachElement(const char *tag, const std::function<bool(const GumboNode *)> &visit) const
{
    walk(_output->document, tag, visit);
}

QString HtmlDocument::attribute(const GumboNode *element, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&element->v.element.attributes, name);
    return a ? QString::fromUtf8(a->value) : QString();
}

bool HtmlDocument::hasAttribute(const GumboNode *element, const char *name)
{
    return gumbo_get_attribute(&element->v.element.attributes, name) != nullptr;
}

QString HtmlDocument::text(const GumboNode *node)
{
    std::string out;
    collect(node, out);
    return QString::fromStdString(out);
}

QString HtmlDocument::text() const { return text(_output->document); }

} // namespace tidings

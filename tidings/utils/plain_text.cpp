#include "tidings/utils/plain_text.h"
#include "tidings/utils/html_document.h"

#include "platform/text.h"

namespace tidings {

QString plainText(QStringView text)
{
    // Most titles and many summaries hold no markup and no references at all; for those
    // the HTML parser would only hand the same characters back, at a hundred times the cost.
    if (!text.contains(u'<') && !text.contains(u'&'))
        return platform::collapseWhitespace(text);
    const HtmlDocument document(text.toString());
    return platform::collapseWhitespace(document.text());
}

} // namespace tidings

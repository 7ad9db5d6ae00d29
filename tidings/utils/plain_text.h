#pragma once

#include <QString>

namespace tidings {

// One line of plain text from a title or summary that may hold HTML: the text of every
// text node, character references decoded, white-space runs made one space, trimmed.
QString plainText(QStringView text);

} // namespace tidings

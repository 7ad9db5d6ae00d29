#pragma once

#include <QString>

namespace tidings {

// One line of plain text from a title or summary that may hold HTML: the text of every
// text node, character references decoded, white-space runs made one space, trimmed.
QString plainText(QStringView text);

// The same, always through the full HTML parser; plainText must agree with it.
QString plainTextByParser(QStringView text);

} // namespace tidings

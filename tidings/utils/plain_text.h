// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tidings {

// One line of plain text from a title or summary that may hold HTML: the text of every
// text node, character references decoded, white-space runs made one space, trimmed.
QString plainText(QStringView text);

// The same, always through the full HTML parser; plainText must agree with it.
QString plainTextByParser(QStringView text);

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/story.h"

#include "platform/errors.h"

#include <QString>
#include <vector>

namespace tidings {

// What a feed document holds: its stories in document order and its own title.
struct ParsedFeed {
    std::vector<Story> stories;
    QString title;
};

// A body with no element at all (empty, white space, only comments). Not a format error,
// so the user is told the site sent nothing rather than that it sent the wrong thing.
class EmptyDocumentError : public platform::Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("EmptyDocumentError"); }
};

// Reads RSS 2.0, RSS 1.0 and Atom. Elements are found by local name whatever their
// namespace. Fails with FormatError "This is not an RSS or Atom feed." for anything else.
// Relative story links and picture addresses are resolved against the xml:base in scope,
// else against `address` (the feed's own); absolute ones are kept exactly as written.
ParsedFeed parseFeed(const QString &text, const QString &source = {}, const QString &address = {});
// The same for UTF-8 bytes, without a detour through UTF-16 for the whole document.
ParsedFeed parseFeed(QByteArray utf8, const QString &source = {}, const QString &address = {});

} // namespace tidings

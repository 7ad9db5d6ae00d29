// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

namespace trellis {

// A WebID taken apart for the status bar, the drawer and the logout question.
struct WebIdParts {
    QString webId;
    QString scheme;
    QString host;
    int port = 0;
    QString userName; // the first path segment, empty when the path has none

    static std::optional<WebIdParts> tryParse(const QString &webId);

    QString hostWithUsername() const;
    QString serverUri() const;
    QString profileCardUrl() const;
    // How a WebID is shown: host and user when it parses, else the text without its
    // scheme and its "/profile/card#me".
    static QString formatForDisplay(const QString &webId);
};

// The status bar's server item for a WebID: the address a tap opens, and its text.
struct SolidServerInfo {
    QString serverUrl;
    QString displayText;
    static SolidServerInfo fromWebId(const QString &webId);
};

// The platform's application name as the login texts use it: first letter in capitals and
// a final "pod" as "Pod"; "the App" when there is none.
QString displayAppName(const QString &applicationName);

} // namespace trellis

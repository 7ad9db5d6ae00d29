// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/browser.h"
#include "platform/http_client.h"

#include <QProcess>
#include <QStandardPaths>

namespace hallpass {

// Gives false, without starting anything, for an address that isWebUrl rejects or when xdg-open
// cannot be found on the PATH.
bool openInSystemBrowser(const QUrl &url)
{
    if (!platform::isWebUrl(url))
        return false;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)});
}

BrowserOpener &openBrowser()
{
    // Built once, on the first call; assigning through the returned reference replaces the opener
    // for every later caller.
    static BrowserOpener opener = openInSystemBrowser;
    return opener;
}

} // namespace hallpass

#include "hallpass/src/auth/browser.h"

#include <QProcess>
#include <QStandardPaths>

namespace hallpass {

bool openInSystemBrowser(const QUrl &url)
{
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return false;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)});
}

BrowserOpener &openBrowser()
{
    static BrowserOpener opener = openInSystemBrowser;
    return opener;
}

} // namespace hallpass

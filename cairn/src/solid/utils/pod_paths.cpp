// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace cairn {

namespace {

// Builds pod resource URLs from paths below the app folder and turns URLs back into paths. A URL
// is the WebID's origin, plus its first path segment taken as the pod root, plus the path. The
// WebID comes from the caller or, in the async variants, from the installed source. The app folder
// name is fixed on first use from the application name unless setAppDirName runs first, and every
// path helper derives from it. The protected-file set is built once from the name in effect at its
// first use.
std::optional<QString> _appDirName;
// The session's WebID, through the hooks the session code fills in.
WebIdSource _webIdSource = []() -> QCoro::Task<std::optional<QString>> { co_return co_await sessionWebId(); };

QString join(const QString &a, const QString &b) { return a + QLatin1Char('/') + b; }

// Scheme, host and, unless it is the scheme's default, port.
QString originOf(const QUrl &url)
{
    QString origin = url.scheme() + QStringLiteral("://") + url.host(QUrl::FullyEncoded);
    const int port = url.port();
    const bool isDefault = (url.scheme() == QStringLiteral("https") && port == 443)
                           || (url.scheme() == QStringLiteral("http") && port == 80);
    if (port != -1 && !isDefault)
        origin += QLatin1Char(':') + QString::number(port);
    return origin;
}

// Path segments as URI libraries give them: the text after the leading "/" split at
// every "/", so a container URL ends with an empty segment.
QStringList pathSegments(const QUrl &url)
{
    QString path = url.path(QUrl::FullyEncoded);
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    // Example: "/alice/profile/card" gives alice, profile, card, and "/alice/" gives alice and an
    // empty segment; "/" and an empty path give no segments.
    return path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'));
}

QString podRootOf(const QString &webId)
{
    const QUrl url(webId, QUrl::StrictMode);
    // An empty, unparsable or scheme-less WebID is reported as a null WebID.
    if (webId.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        throw Exception(QStringLiteral("WebID is null"));
    const QStringList segments = pathSegments(url);
    if (segments.isEmpty() || segments.first().isEmpty())
        throw Exception(QStringLiteral("Invalide WebID (") + webId + QLatin1Char(')'));
    return originOf(url) + QLatin1Char('/') + segments.first() + QLatin1Char('/');
}

QString resourceUrl(const QString &path, bool isFile, const QString &webId)
{
    // The path is appended without checks, so it must not start with a slash or the URL gets a
    // double slash after the root.
    QString url = podRootOf(webId) + path;
    // Example: path a/b with isFile false becomes root plus a/b/; an empty path already ends at
    // the root's slash.
    if (!isFile && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

// Takes references and copies them before the first suspension, so that the public
// functions can stay plain functions with default arguments.
QCoro::Task<QString> resourceUrlAsync(const QString &pathRef, bool isFile, const std::optional<QString> &webIdRef)
{
    const QString path = pathRef;
    std::optional<QString> webId = webIdRef;
    if (!webId)
        webId = co_await _webIdSource();
    co_return resourceUrl(path, isFile, webId.value_or(QString()));
}

// Wraps an already known URL as a task, so generateResourceUrlFromPath returns the same type on
// both branches.
QCoro::Task<QString> ready(const QString &valueRef)
{
    QString value = valueRef;
    co_return value;
}

} // namespace

QString canonicalName(const QString &displayName)
{
    // Example: "  My  App " becomes my_app; the Unicode option lets \s match non-ASCII white space
    // too.
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return displayName.trimmed().toLower().replace(space, QStringLiteral("_"));
}

void setAppDirName(const QString &name)
{
    if (!name.isEmpty()) {
        _appDirName = name;
        return;
    }
    // Computed once per process, so later empty calls do not see a changed application name.
    static const QString canonical = canonicalName(QCoreApplication::applicationName());
    _appDirName = canonical;
}

QString appDirName()
{
    // The first read fixes the name from the application name if nobody set one.
    if (!_appDirName)
        setAppDirName(QString());
    return *_appDirName;
}

QString getDataDirPath() { return join(appDirName(), QStringLiteral("data")); }
QString getEncDirPath() { return join(appDirName(), QStringLiteral("encryption")); }
QString getSharedDirPath() { return join(appDirName(), QStringLiteral("shared")); }
QString getEncKeyPath() { return join(getEncDirPath(), QStringLiteral("enc-keys.ttl")); }
QString getIndKeyPath() { return join(getEncDirPath(), QStringLiteral("ind-keys.ttl")); }
QString getPubKeyPath() { return join(appDirName(), QStringLiteral("sharing/public-key.ttl")); }
QString getPubIndKeyPath() { return join(appDirName(), QStringLiteral("sharing/public-ind-keys.ttl")); }
QString getAuthUserIndKeyPath() { return join(appDirName(), QStringLiteral("sharing/auth-user-ind-keys.ttl")); }
QString getSharedKeyFilePath() { return join(getSharedDirPath(), QStringLiteral("shared-keys.ttl")); }
QString getPermLogFilePath() { return join(appDirName(), QStringLiteral("logs/permissions-log.ttl")); }

QStringList generateDefaultFolders()
{
    const QString app = appDirName();
    QStringList folders{app};
    for (const char *name : {"sharing", "shared", "data", "encryption", "logs", "notifications", "profile"})
        folders << join(app, QLatin1String(name));
    return folders;
}

std::vector<std::pair<QString, QStringList>> generateDefaultFiles()
{
    const QString app = appDirName();
    const QString acl = QStringLiteral(".acl");
    return {
        {join(app, QStringLiteral("sharing")),
         {QStringLiteral("public-key.ttl"), QStringLiteral("public-key.ttl.acl")}},
        {join(app, QStringLiteral("logs")),
         {QStringLiteral("permissions-log.ttl"), QStringLiteral("permissions-log.ttl.acl")}},
        {join(app, QStringLiteral("shared")), {acl}},
        {join(app, QStringLiteral("encryption")), {QStringLiteral("enc-keys.ttl"), QStringLiteral("ind-keys.ttl")}},
        {join(app, QStringLiteral("notifications")), {acl}},
        {join(app, QStringLiteral("profile")), {acl}},
    };
}

QString getResAclFile(const QString &path, bool isFile)
{
    // A path already ending in .acl is its own access file, so the suffix is never doubled.
    if (path.endsWith(QStringLiteral(".acl")))
        return path;
    // Example: data/note.ttl gives data/note.ttl.acl, and the folder data gives data/.acl.
    return isFile ? path + QStringLiteral(".acl") : path + QStringLiteral("/.acl");
}

void setWebIdSource(WebIdSource source) { _webIdSource = std::move(source); }

QString fileUrlFor(const QString &path, const QString &webId) { return resourceUrl(path, true, webId); }
QString dirUrlFor(const QString &path, const QString &webId) { return resourceUrl(path, false, webId); }

QCoro::Task<QString> getFileUrl(const QString &path, std::optional<QString> webId)
{
    return resourceUrlAsync(path, true, webId);
}

QCoro::Task<QString> getDirUrl(const QString &path, std::optional<QString> webId)
{
    return resourceUrlAsync(path, false, webId);
}

namespace {
// Relative-to-pod paths, and any absolute URL that reaches here, come back unchanged.
QString pathFor(PathType pathType, const QString &path)
{
    switch (pathType) {
    case PathType::relativeToData:
        return join(getDataDirPath(), path);
    case PathType::relativeToApp:
        return join(appDirName(), path);
    default:
        return path;
    }
}
} // namespace

QString resourceUrlFor(PathType pathType, const QString &path, const QString &webId)
{
    // Absolute URLs skip both folder and WebID handling.
    return pathType == PathType::absoluteUrl ? path : fileUrlFor(pathFor(pathType, path), webId);
}

QCoro::Task<QString> generateResourceUrlFromPath(PathType pathType, const QString &path, std::optional<QString> webId)
{
    if (pathType == PathType::absoluteUrl)
        return ready(path);
    return getFileUrl(pathFor(pathType, path), webId);
}

QString extractResourcePathFromUrl(const QString &url, bool isFile)
{
    QStringList segments = pathSegments(QUrl(url));
    if (!segments.isEmpty())
        segments.removeFirst();
    QString path = segments.join(QLatin1Char('/'));
    if (!isFile && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString generateWebIdFromResourceUrl(const QString &url)
{
    const QUrl parsed(url);
    const QStringList segments = pathSegments(parsed);
    if (segments.isEmpty() || segments.first().isEmpty())
        throw Exception(QStringLiteral("Invalid resource URL (") + url + QLatin1Char(')'));
    return originOf(parsed) + QLatin1Char('/') + segments.first() + QStringLiteral("/profile/card#me");
}

bool isFileProtected(const QString &url)
{
    // Filled once, with the folder name of that moment, and never emptied.
    static const QSet<QString> protectedFiles = [] {
        QSet<QString> files;
        for (const QString &file : {getEncKeyPath(), getIndKeyPath(), getPubKeyPath(), getPubIndKeyPath(),
                                    getAuthUserIndKeyPath(), getSharedKeyFilePath(), getPermLogFilePath()}) {
            files.insert(file);
            files.insert(file + QStringLiteral(".acl"));
        }
        for (const QString &folder : generateDefaultFolders())
            files.insert(folder + QStringLiteral("/.acl"));
        return files;
    }();
    // The comparison uses the pod-relative path, so the same file counts as protected on any pod.
    return protectedFiles.contains(extractResourcePathFromUrl(url));
}

} // namespace cairn

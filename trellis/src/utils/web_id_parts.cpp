// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/utils/web_id_parts.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

namespace trellis {

std::optional<WebIdParts> WebIdParts::tryParse(const QString &webId)
{
    if (webId.isEmpty())
        return std::nullopt;
    const QUrl url(webId, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    WebIdParts parts;
    parts.webId = webId;
    parts.scheme = url.scheme().isEmpty() ? QStringLiteral("https") : url.scheme();
    parts.host = url.host();
    // 0 stands for "no port in the URL".
    parts.port = url.port(0);
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // value(0) is empty when the path has no segments.
    parts.userName = segments.value(0);
    return parts;
}

QString WebIdParts::hostWithUsername() const { return userName.isEmpty() ? host : host + QLatin1Char('/') + userName; }

QString WebIdParts::serverUri() const
{
    if (port == 0 || port == 80 || port == 443)
        return scheme + QStringLiteral("://") + host;
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port);
}

QString WebIdParts::profileCardUrl() const
{
    if (userName.isEmpty())
        return webId;
    return scheme + QStringLiteral("://") + host + QLatin1Char('/') + userName + QStringLiteral("/profile/card#");
}

QString WebIdParts::formatForDisplay(const QString &webId)
{
    if (const auto parts = tryParse(webId))
        return parts->hostWithUsername();
    // For text that does not parse, a leading scheme is stripped, and chop(16) removes the
    // 16-character "/profile/card#me" suffix.
    QString text = webId;
    for (const QString &prefix : {QStringLiteral("https://"), QStringLiteral("http://")})
        if (text.startsWith(prefix))
            text = text.mid(prefix.size());
    if (text.endsWith(QStringLiteral("/profile/card#me")))
        text.chop(16);
    return text;
}

SolidServerInfo SolidServerInfo::fromWebId(const QString &webId)
{
    if (const auto parts = WebIdParts::tryParse(webId))
        return {parts->serverUri(), parts->hostWithUsername()};
    const QStringList pieces = webId.split(QLatin1Char('/'));
    const QString server = pieces.size() < 3 ? webId : pieces[0] + QStringLiteral("//") + pieces[2];
    return {server, WebIdParts::formatForDisplay(webId)};
}

QString displayAppName(const QString &applicationName)
{
    // After trimming, " notepod " becomes "NotePod". Text that is empty after trimming gives the
    // translated "the App".
    QString name = applicationName.trimmed();
    if (name.isEmpty())
        return QCoreApplication::translate("SolidLogin", "the App");
    name[0] = name[0].toUpper();
    if (name.endsWith(QStringLiteral("pod")))
        name = name.chopped(3) + QStringLiteral("Pod");
    return name;
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/web_id_utils.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/utils/logging.h"
#include "platform/http_client.h"
#include "platform/json.h"

#include <QRegularExpression>
#include <QUrl>

namespace hallpass {

namespace {

QString issuerInJsonLd(const QByteArray &body)
{
    platform::Json doc;
    try {
        doc = platform::parseJson(body.toStdString());
    } catch (const std::exception &) {
        return {};
    }
    if (doc.is_object())
        doc = platform::Json::array({doc});
    if (!doc.is_array())
        return {};
    for (const auto &node : doc) {
        if (!node.is_object())
            continue;
        const auto it = node.find("http://www.w3.org/ns/solid/terms#oidcIssuer");
        if (it == node.end() || !it->is_array() || it->empty() || !(*it)[0].is_object())
            continue;
        const auto &first = (*it)[0];
        for (const char *key : {"@id", "@value"})
            if (first.contains(key) && first[key].is_string() && !first[key].get<std::string>().empty())
                return platform::fromStd(first[key].get<std::string>());
    }
    return {};
}

QString origin(const QUrl &url)
{
    QUrl o;
    o.setScheme(url.scheme());
    o.setHost(url.host());
    o.setPort(url.port());
    return o.toString(QUrl::FullyEncoded);
}

} // namespace

QString WebIdUtils::issuerInProfile(const QByteArray &body)
{
    if (QString issuer = issuerInJsonLd(body); !issuer.isEmpty())
        return issuer;
    static const QRegularExpression turtle(QStringLiteral("solid:oidcIssuer\\s+<([^>]+)>"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto match = turtle.match(QString::fromUtf8(body));
    return match.hasMatch() ? match.captured(1) : QString();
}

QCoro::Task<QString> WebIdUtils::getIssuer(QString webIdOrServer)
{
    platform::HttpRequest request;
    request.url = QUrl(webIdOrServer);
    request.headers = {{"Accept", "application/ld+json, text/turtle;q=0.9"}};
    const platform::HttpResponse response = co_await platform::httpSend(request);
    if (response.status != 200)
        throw SolidAuthDiscoveryException(QStringLiteral("Failed to fetch WebID profile: HTTP %1").arg(response.status),
                                          webIdOrServer);
    const QString issuer = issuerInProfile(response.body);
    if (!issuer.isEmpty())
        co_return issuer;
    const QString fallback = origin(QUrl(webIdOrServer));
    qCWarning(lcWebIdUtils).noquote() << QStringLiteral("[WebIdUtils] No oidcIssuer found in profile for ")
                                             + webIdOrServer + QStringLiteral(" — falling back to origin: ") + fallback;
    co_return fallback;
}

} // namespace hallpass

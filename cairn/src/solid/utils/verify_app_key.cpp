// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/verify_app_key.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/key_derivation.h"
#include "cairn/src/solid/utils/turtle.h"

namespace cairn {

// Checks a security key against the app's key file on the pod. With a session, it reads
// <appFolderUrl>/encryption/enc-keys.ttl, takes the first subject that has solidTerms encKey, and
// reads that key text, keyVersion (1 when absent; text that is not a number gives 0 through toInt)
// and an optional salt; version 2 or above requires a salt. The comparison is left to
// verifySecurityKey. Its mismatch exception is caught and replaced by one with a fixed message,
// and any other failure passes through. A missing file, subject or key text gives
// AppEncryptionNotSetupException.
QCoro::Task<> verifyAppSecurityKey(QString appFolderUrl, QString securityKey)
{
    if (!(co_await sessionIsUserLoggedIn()))
        throw NotLoggedInException(QStringLiteral("User must be logged in to read from POD"));
    if (!appFolderUrl.endsWith(QLatin1Char('/')))
        appFolderUrl += QLatin1Char('/');
    const QString keyFileUrl = appFolderUrl + QStringLiteral("encryption/enc-keys.ttl");
    const ResourceStatus status = co_await checkResourceStatus(keyFileUrl);
    if (status != ResourceStatus::exist)
        throw AppEncryptionNotSetupException(QStringLiteral("No encryption keys found for the app at ") + appFolderUrl);

    const QByteArray body = co_await getResource(keyFileUrl);
    const ParsedTripleMap triples = turtleToTripleMap(QString::fromUtf8(body));
    const QString encKeyTerm = ns::solidTerms + QStringLiteral("encKey");
    const OrderedMap<QStringList> *subject = nullptr;
    for (const auto &entry : triples)
        if (entry.second.contains(encKeyTerm)) {
            subject = &entry.second;
            break;
        }
    if (!subject)
        throw AppEncryptionNotSetupException(QStringLiteral("Malformed encryption keys file at ") + keyFileUrl);
    const QStringList encKey = *subject->find(encKeyTerm);
    if (encKey.isEmpty() || encKey.first().isEmpty())
        throw AppEncryptionNotSetupException(QStringLiteral("No verification key found in ") + keyFileUrl);

    int version = 1;
    if (const QStringList *text = subject->find(ns::solidTerms + QStringLiteral("keyVersion"));
        text && !text->isEmpty())
        version = text->first().trimmed().toInt();
    std::optional<QString> salt;
    if (const QStringList *text = subject->find(ns::solidTerms + QStringLiteral("salt")); text && !text->isEmpty())
        salt = text->first();
    if (version >= 2 && !salt)
        throw Exception(QStringLiteral("Missing key-derivation salt for a version %1 POD").arg(version));
    bool matches = true;
    try {
        co_await verifySecurityKey(securityKey, encKey.first(), salt, version);
    } catch (const SecurityKeyVerificationException &) {
        matches = false;
    }
    if (!matches)
        throw SecurityKeyVerificationException(QStringLiteral("Unable to verify the security key"));
}

} // namespace cairn

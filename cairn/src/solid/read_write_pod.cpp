// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/read_write_pod.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/acl.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/logging.h"
#include "cairn/src/solid/utils/turtle.h"

#include <QStringDecoder>
#include <QUrl>

namespace cairn {

namespace {

// Looks up the solidTerms predicate `name` in one subject's predicates and sets `present` to
// whether it was found. An absent predicate gives an empty string. Any value count other than one
// throws, so a file carrying two iv values fails instead of having one picked for it.
QString single(const OrderedMap<QStringList> &predicates, const char *name, bool &present)
{
    const QStringList *values = predicates.find(ns::solidTerms + QLatin1String(name));
    present = values != nullptr;
    if (!values)
        return {};
    if (values->size() != 1)
        throw Exception(QStringLiteral("Expected one %1, found %2").arg(QLatin1String(name)).arg(values->size()));
    return values->first();
}

} // namespace

// Any `inheritKeyFrom` is refused at once. Otherwise the file's individual key is looked up, and a
// fresh random one is recorded under the file's resource path when there is none.
QCoro::Task<QByteArray> configureEncKey(QString url, std::optional<QString> inheritKeyFrom)
{
    if (inheritKeyFrom)
        throw Exception(QStringLiteral("Folder keys are not used by this app"));
    if (!(co_await KeyManager::getIndividualKey(url)))
        co_await KeyManager::addIndividualKey(genRandIndividualKey(), extractResourcePathFromUrl(url));
    // The key is read back rather than the generated bytes being returned, so the caller gets
    // whatever KeyManager reports for this url. When it still reports nothing, the call throws.
    const std::optional<QByteArray> key = co_await KeyManager::getIndividualKey(url);
    if (!key)
        throw Exception(QStringLiteral("No encryption key found for %1").arg(url));
    co_return *key;
}

// When `inheritKeyFrom` is given, the key is looked up under that address instead of `url`. The
// result is nothing when KeyManager holds no key there.
QCoro::Task<std::optional<QByteArray>> retrieveEncKey(QString url, std::optional<QString> inheritKeyFrom)
{
    // Keys shared by other users are a feature this app does not use; only its own count.
    co_return co_await KeyManager::getIndividualKey(inheritKeyFrom.value_or(url));
}

// The checks run in a fixed order before anything is sent: login, address resolution, protected
// file, content type, then encryption key and existence. Only after all of them does the file get
// written, followed by its ACL.
QCoro::Task<> writePod(QString fileName, QString content, WritePodOptions options)
{
    if (!(co_await sessionIsUserLoggedIn()))
        throw NotLoggedInException(QStringLiteral("User must be logged in to write to POD"));
    const QString url = co_await generateResourceUrlFromPath(options.pathType, fileName);
    if (isFileProtected(url))
        throw Exception(QStringLiteral("Write to protected file is not allowed"));
    // A file name whose content type cannot be determined is refused before a key is made or any
    // request is sent.
    if (!mimeTypeOfFileName(QUrl(url).fileName()))
        throw Exception(QStringLiteral("Unable to determine content type of file %1").arg(fileName));

    QByteArray key;
    if (options.encrypted) {
        // The encrypted form is a Turtle wrapper document, so only a ".ttl" name may hold it.
        if (!url.endsWith(QStringLiteral(".ttl")))
            throw Exception(
                QStringLiteral("Encrypted text file should be in turtle format, but the extension of provided "
                               "filename \"%1\" is not \".ttl\"")
                    .arg(fileName));
        key = co_await configureEncKey(url);
    }

    // The status is awaited on its own: GCC 12 miscompiles literals in a switch on a co_await.
    const ResourceStatus status = co_await checkResourceStatus(url, true, true);
    // Writing goes ahead only when the file is absent, or when it exists and overwrite is set. The
    // forbidden and unknown states both abort.
    switch (status) {
    case ResourceStatus::exist:
        if (!options.overwrite)
            throw Exception(
                QStringLiteral("File \"%1\" already exists and overwrite=false, writePod() aborted").arg(fileName));
        qCDebug(lcCairn).noquote() << QStringLiteral("[writePod] NOTE: Overwriting existing file \"%1\"").arg(fileName);
        break;
    case ResourceStatus::notExist:
        break;
    case ResourceStatus::forbidden:
        throw AccessForbiddenException(
            QStringLiteral("Access to file \"%1\" is forbidden, writePod() aborted").arg(url));
    case ResourceStatus::unknown:
        throw Exception(QStringLiteral("Unable to determine if file \"%1\" exists, writePod() aborted").arg(url));
    }

    // The encrypted body gets a new random IV on every write. The wrapper is Turtle, so its
    // content type is set explicitly instead of being detected from the name.
    const QString body = options.encrypted ? getEncTTLStrWithRandomIV(content, url, key) : content;
    co_await createResource(url, body.toUtf8(),
                            options.encrypted ? ResourceContentType::turtleText : ResourceContentType::autoDetect);

    if (options.createAcl) {
        // The ACL lives beside the file with ".acl" appended, e.g. ".../notes.ttl" gives
        // ".../notes.ttl.acl".
        const QString aclUrl = url + QStringLiteral(".acl");
        // A new owner-only ACL is made only when none exists. On overwrite, an existing ACL is
        // kept as it is. An ACL whose status is forbidden or unknown is silently left alone.
        if (co_await checkResourceStatus(aclUrl, true, true) == ResourceStatus::notExist)
            co_await createResource(aclUrl, (co_await genAclTurtle(url)).toUtf8());
    }
}

// Non-Turtle files, and Turtle files that lack an encrypted wrapper for their own address, come
// back as their raw text. Only a wrapper holding both iv and encData is decrypted.
QCoro::Task<QString> readPod(QString fileName, PathType pathType)
{
    if (!(co_await sessionIsUserLoggedIn()))
        throw NotLoggedInException(QStringLiteral("User must be logged in to read from POD"));
    const QString url = co_await generateResourceUrlFromPath(pathType, fileName);
    const ResourceStatus status = co_await checkResourceStatus(url, true, true);
    switch (status) {
    case ResourceStatus::notExist:
        throw ResourceNotExistException(QStringLiteral("%1 does not exist").arg(url));
    case ResourceStatus::unknown:
        throw Exception(QStringLiteral("Unknown error."));
    case ResourceStatus::forbidden:
        throw AccessForbiddenException(QStringLiteral("Access to %1 is not allowed").arg(url));
    case ResourceStatus::exist:
        break;
    }

    try {
        const QByteArray bytes = co_await getResource(url);
        // A stateless decoder handles the whole body in one call, so hasError reports any invalid
        // UTF-8 in it.
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (decoder.hasError())
            throw platform::FormatError(QStringLiteral("%1 is not UTF-8 text.").arg(url));
        // The extension test ignores case, so ".TTL" files are parsed too.
        if (!url.toLower().endsWith(QStringLiteral(".ttl")))
            co_return text;
        const ParsedTripleMap map = turtleToTripleMap(text);
        // The wrapper's subject is the file's own URL, as getEncTTLStr writes it. Turtle about
        // other subjects is plain content.
        const auto *subject = map.find(url);
        if (!subject)
            co_return text;
        bool hasIv = false, hasData = false, hasInherit = false;
        // Each lookup throws when its predicate appears more than once, even inheritKeyFrom,
        // before the presence checks below run.
        const QString iv = single(*subject, "iv", hasIv);
        const QString encData = single(*subject, "encData", hasData);
        const QString inheritKeyFrom = single(*subject, "inheritKeyFrom", hasInherit);
        if (!hasIv || !hasData)
            co_return text;
        std::optional<QString> keyUrl;
        // inheritKeyFrom is a pod-relative path. It is resolved on the pod whose WebID is derived
        // from this file's URL.
        if (hasInherit)
            keyUrl = resourceUrlFor(PathType::relativeToPod, inheritKeyFrom, generateWebIdFromResourceUrl(url));
        const std::optional<QByteArray> key = co_await retrieveEncKey(url, keyUrl);
        if (!key)
            throw Exception(QStringLiteral("No encryption key found for %1").arg(url));
        // The IV is stored as Base64 text and decoded here. The key must be the one the file was
        // encrypted with.
        co_return decryptData(encData, *key, QByteArray::fromBase64(iv.toLatin1()));
    } catch (const platform::Error &e) {
        qCDebug(lcCairn).noquote() << QStringLiteral("[readPod] %1").arg(e.toString());
        throw;
    }
}

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/profile/profile_service.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/profile/profile_cache.h"
#include "cairn/src/solid/read_write_pod.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/acl.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/logging.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/utils/turtle.h"

namespace cairn {

namespace {

// Predicate IRIs. Display-name files carry the name under both foaf:name and vcard:fn, and
// extractDisplayName accepts either.
const QString vcard = QStringLiteral("http://www.w3.org/2006/vcard/ns#");
const QString foafName = QStringLiteral("http://xmlns.com/foaf/0.1/name");
const QString vcardFn = vcard + QStringLiteral("fn");
const QString vcardHasPhoto = vcard + QStringLiteral("hasPhoto");
// File names inside the profile folder. Writes use profilePath with the app-relative path type,
// while reads prepend appDirName() themselves.
const QString displayNameFile = QStringLiteral("display-name.ttl");
const QString avatarFile = QStringLiteral("avatar.ttl");
// The avatar is stored inline as a data IRI inside the Turtle file, not as a separate image
// resource.
const QString pngPrefix = QStringLiteral("data:image/png;base64,");

QString profilePath(const QString &file) { return QStringLiteral("profile/") + file; }
// Path from the pod root, for getDirUrl. For example, if appDirName() is "x", this gives
// "x/profile".
QString profileFolderPath() { return appDirName() + QStringLiteral("/profile"); }

NamespaceBindings profileBindings() { return {{QStringLiteral("vcard"), vcard}, {QStringLiteral("foaf"), ns::foaf}}; }

void logFailure(const char *where, const std::exception &e)
{
    qCInfo(lcCairn).noquote() << QStringLiteral("[SolidProfileService] ") + QLatin1String(where) + QStringLiteral(": ")
                                     + platform::errorText(e);
}

} // namespace

// For subject W and name "Ann", this gives two literal triples: W foaf:name "Ann" and W vcard:fn
// "Ann".
QString displayNameTurtle(const QString &subject, const QString &name)
{
    TripleMap triples;
    auto &me = triples[subject];
    me[foafName] = {TurtleObject::literal(name)};
    me[vcardFn] = {TurtleObject::literal(name)};
    return tripleMapToTurtle(triples, profileBindings());
}

QString avatarTurtle(const QString &subject, const QByteArray &png)
{
    TripleMap triples;
    // The whole PNG becomes one IRI, so the file is about four thirds the size of the image plus
    // the prefix.
    triples[subject][vcardHasPhoto] = {TurtleObject::iri(pngPrefix + QString::fromLatin1(png.toBase64()))};
    return tripleMapToTurtle(triples, profileBindings());
}

// Every subject is searched for foaf:name before any subject is searched for vcard:fn. The first
// non-empty first value wins. A subject whose first value is empty is skipped even if later values
// exist.
std::optional<QString> extractDisplayName(const QString &turtle)
{
    const ParsedTripleMap triples = turtleToTripleMap(turtle);
    for (const QString &predicate : {foafName, vcardFn})
        for (const auto &[subject, predicates] : triples)
            if (const QStringList *values = predicates.find(predicate))
                if (!values->isEmpty() && !values->first().isEmpty())
                    return values->first();
    return std::nullopt;
}

QByteArray extractAvatarBytes(const QString &turtle)
{
    // Only the first subject with a non-empty hasPhoto value counts. If that value is malformed,
    // the result is empty bytes, and later subjects are not tried.
    for (const auto &[subject, predicates] : turtleToTripleMap(turtle)) {
        const QStringList *values = predicates.find(vcardHasPhoto);
        if (!values || values->isEmpty() || values->first().isEmpty())
            continue;
        const QString value = values->first();
        // For "data:image/png;base64,QUJD" the marker is at 14, and mid(22) gives "QUJD", which
        // decodes to "ABC". Any media type before the marker is accepted.
        const qsizetype marker = value.indexOf(QStringLiteral(";base64,"));
        if (!value.startsWith(QStringLiteral("data:")) || marker < 0)
            return {};
        // Strict decoding: one non-Base64 character rejects the whole picture instead of yielding
        // partial bytes.
        const auto decoded =
            QByteArray::fromBase64Encoding(value.mid(marker + 8).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            qCInfo(lcCairn).noquote() << "[SolidProfileService] extractAvatarBytes: the picture is not Base64";
            return {};
        }
        return *decoded;
    }
    return {};
}

QString profileFolderAclTurtle(const QString &folderUrl, const QString &ownerWebId, SolidProfilePrivacy privacy)
{
    // Starts from the ACL that aclTurtleFor builds with no extra grants. The public block is
    // appended as raw Turtle with full IRIs. Its <./> resolves against the .acl document to the
    // folder itself.
    QString turtle = aclTurtleFor(folderUrl, false, AclGrants(), ownerWebId);
    if (privacy == SolidProfilePrivacy::isPublic) {
        // Only acl:default: the two profile files inherit public read, while the folder's
        // own listing stays the owner's, so going public shows nothing but the profile.
        turtle += QStringLiteral("\n<#PublicRead> a <http://www.w3.org/ns/auth/acl#Authorization> ;\n"
                                 "    <http://www.w3.org/ns/auth/acl#default> <./> ;\n"
                                 "    <http://www.w3.org/ns/auth/acl#agentClass> <http://xmlns.com/foaf/0.1/Agent> ;\n"
                                 "    <http://www.w3.org/ns/auth/acl#mode> <http://www.w3.org/ns/auth/acl#Read> .\n");
    }
    return turtle;
}

// Function-local static, built on first call.
SolidProfileService &SolidProfileService::instance()
{
    static SolidProfileService service;
    return service;
}

// An empty or missing WebID counts as logged out. The session calls may throw, and callers either
// catch that or pass it on.
QCoro::Task<std::optional<QString>> SolidProfileService::loggedInWebId()
{
    if (!(co_await sessionIsUserLoggedIn()))
        co_return std::nullopt;
    const std::optional<QString> webId = co_await sessionWebId();
    if (!webId || webId->isEmpty())
        co_return std::nullopt;
    co_return webId;
}

// A failed session lookup counts as no owner. With ifOwnerChanged, a call for the same owner does
// nothing, and that includes staying logged out. A new owner wipes the notifier and makes
// ensureProfileFolder check the pod again. Exceptions from the pod steps are caught inside, so
// isLoading always ends false.
QCoro::Task<> SolidProfileService::loadProfile(bool ifOwnerChanged)
{
    std::optional<QString> webId;
    try {
        webId = co_await loggedInWebId();
    } catch (const std::exception &e) {
        logFailure("loadProfile", e);
    }
    const QString owner = webId.value_or(QString());
    if (ifOwnerChanged && owner == _owner)
        co_return;
    auto &notifier = SolidProfileNotifier::instance();
    if (owner != _owner) {
        notifier.clear();
        _folderReady = false;
    }
    _owner = owner;

    // The device copy first, so that something shows while the pod answers.
    const QString cacheOwner = owner.isEmpty() ? SolidProfileCache::localOwner : owner;
    // Only fills gaps: a value already on screen is kept rather than replaced by the device copy.
    if (!notifier.hasAvatar())
        notifier.setAvatar(SolidProfileCache::avatar(cacheOwner));
    if (!notifier.hasDisplayName())
        if (const auto name = SolidProfileCache::name(cacheOwner); name && !name->trimmed().isEmpty())
            notifier.setDisplayName(name);
    // While logged out, the device copy under the local owner is all there is.
    if (owner.isEmpty())
        co_return;

    notifier.setLoading(true);
    try {
        // Privacy is settled before the files are read. An exception in any step skips the steps
        // after it.
        co_await ensureProfileFolder();
        co_await detectPrivacyFromPod(owner);
        co_await loadAvatar(owner);
        co_await loadDisplayName(owner);
    } catch (const std::exception &e) {
        logFailure("loadProfile", e);
    }
    notifier.setLoading(false);
}

QCoro::Task<> SolidProfileService::ensureProfileFolder()
{
    // Remembers success for the current owner. loadProfile on an owner change and clearCache reset
    // it.
    if (_folderReady)
        co_return;
    const std::optional<QString> webId = co_await loggedInWebId();
    if (!webId)
        co_return;
    auto &notifier = SolidProfileNotifier::instance();
    // Until the pod is checked, privacy comes from the device copy, defaulting to private. That
    // value decides the ACL written below when none exists.
    notifier.setPrivacy(SolidProfileCache::privacy(*webId).value_or(SolidProfilePrivacy::isPrivate));
    const QString folderUrl = co_await getDirUrl(profileFolderPath());
    if (co_await checkResourceStatus(folderUrl, false) != ResourceStatus::exist)
        co_await createResource(folderUrl, {}, ResourceContentType::directory, false);
    const QString aclUrl = folderUrl + QStringLiteral(".acl");
    // An existing ACL is left as it is here, so only setPrivacy changes it.
    if (co_await checkResourceStatus(aclUrl) != ResourceStatus::exist)
        co_await createResource(aclUrl, profileFolderAclTurtle(folderUrl, *webId, notifier.privacy()).toUtf8());
    // Set only after both steps succeed. An exception leaves it false, so the next call tries
    // again.
    _folderReady = true;
}

// The first of the two files that exists decides, display name before avatar. If neither exists,
// privacy stays as it was. Errors are logged and swallowed.
QCoro::Task<> SolidProfileService::detectPrivacyFromPod(QString webId)
{
    try {
        for (const QString &file : {displayNameFile, avatarFile}) {
            const QString url = co_await getFileUrl(appDirName() + QLatin1Char('/') + profilePath(file));
            if (co_await checkResourceStatus(url) != ResourceStatus::exist)
                continue;
            const QByteArray raw = co_await getResource(url);
            // A truthy result from readEncryptedFile counts the file as encrypted, thus private.
            // Otherwise it is taken as plain text, thus public.
            const SolidProfilePrivacy found = readEncryptedFile(url, QString::fromUtf8(raw))
                                                  ? SolidProfilePrivacy::isPrivate
                                                  : SolidProfilePrivacy::isPublic;
            SolidProfileNotifier::instance().setPrivacy(found);
            SolidProfileCache::setPrivacy(webId, found);
            co_return;
        }
    } catch (const std::exception &e) {
        logFailure("_detectPrivacyFromPod", e);
    }
}

// A missing file clears the name on screen and on the device. A file without a usable name leaves
// both as they were.
QCoro::Task<> SolidProfileService::loadDisplayName(QString webId)
{
    try {
        const QString url = co_await getFileUrl(appDirName() + QLatin1Char('/') + profilePath(displayNameFile));
        if (co_await checkResourceStatus(url) != ResourceStatus::exist) {
            SolidProfileNotifier::instance().setDisplayName(std::nullopt);
            SolidProfileCache::setName(webId, std::nullopt);
            co_return;
        }
        const QString text = co_await readPod(url, PathType::absoluteUrl);
        if (const std::optional<QString> name = extractDisplayName(text)) {
            SolidProfileNotifier::instance().setDisplayName(name);
            SolidProfileCache::setName(webId, name);
        }
    } catch (const std::exception &e) {
        logFailure("_loadDisplayName", e);
    }
}

// A missing file clears the picture on screen and on the device. A file whose picture cannot be
// read leaves both as they were.
QCoro::Task<> SolidProfileService::loadAvatar(QString webId)
{
    try {
        const QString url = co_await getFileUrl(appDirName() + QLatin1Char('/') + profilePath(avatarFile));
        if (co_await checkResourceStatus(url) != ResourceStatus::exist) {
            SolidProfileNotifier::instance().setAvatar({});
            SolidProfileCache::setAvatar(webId, {});
            co_return;
        }
        const QString text = co_await readPod(url, PathType::absoluteUrl);
        const QByteArray bytes = extractAvatarBytes(text);
        if (!bytes.isEmpty()) {
            SolidProfileNotifier::instance().setAvatar(bytes);
            SolidProfileCache::setAvatar(webId, bytes);
        }
    } catch (const std::exception &e) {
        logFailure("_loadAvatar", e);
    }
}

// Encryption follows the notifier's current privacy, so setPrivacy must update the notifier before
// rewriting the files. No per-file ACL is created, so access comes from the folder's.
QCoro::Task<> SolidProfileService::writeProfileFile(QString name, QString turtle, QString webId)
{
    Q_UNUSED(webId);
    WritePodOptions options;
    options.createAcl = false;
    options.encrypted = !SolidProfileNotifier::instance().isPublic();
    options.overwrite = true;
    options.pathType = PathType::relativeToApp;
    co_await writePod(profilePath(name), turtle, options);
}

// When logged in, the pod write comes first, so an exception leaves the screen and the device copy
// unchanged. The blank check below applies only to those two copies. The pod gets the name as
// passed.
QCoro::Task<> SolidProfileService::saveDisplayName(QString name)
{
    const std::optional<QString> webId = co_await loggedInWebId();
    if (webId) {
        co_await ensureProfileFolder();
        co_await writeProfileFile(displayNameFile, displayNameTurtle(*webId, name), *webId);
    }
    const std::optional<QString> value = name.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(name);
    SolidProfileNotifier::instance().setDisplayName(value);
    // When logged out, the name is stored under the local owner.
    SolidProfileCache::setName(webId.value_or(SolidProfileCache::localOwner), value);
}

// Same order as saveDisplayName. Empty bytes are not treated specially here, but the notifier and
// the cache both read them as no picture.
QCoro::Task<> SolidProfileService::saveAvatar(QByteArray png)
{
    const std::optional<QString> webId = co_await loggedInWebId();
    if (webId) {
        co_await ensureProfileFolder();
        co_await writeProfileFile(avatarFile, avatarTurtle(*webId, png), *webId);
    }
    SolidProfileNotifier::instance().setAvatar(png);
    SolidProfileCache::setAvatar(webId.value_or(SolidProfileCache::localOwner), png);
}

// Deletes the avatar file, then the file's own ACL if one exists. The ACL is only looked for when
// the file existed.
QCoro::Task<> SolidProfileService::deleteAvatar()
{
    const std::optional<QString> webId = co_await loggedInWebId();
    if (webId) {
        const QString url = co_await getFileUrl(appDirName() + QLatin1Char('/') + profilePath(avatarFile));
        if (co_await checkResourceStatus(url) == ResourceStatus::exist) {
            co_await deleteResource(url);
            const QString aclUrl = url + QStringLiteral(".acl");
            if (co_await checkResourceStatus(aclUrl) == ResourceStatus::exist)
                co_await deleteResource(aclUrl);
        }
    }
    // The screen and device copies are cleared even when logged out or when nothing was on the
    // pod.
    SolidProfileNotifier::instance().setAvatar({});
    SolidProfileCache::setAvatar(webId.value_or(SolidProfileCache::localOwner), {});
}

// Does nothing when logged out or when the privacy is unchanged. The notifier is updated first
// because writeProfileFile takes the encryption choice from it. saveAvatar and saveDisplayName
// then refresh the screen and cache copies as well.
QCoro::Task<> SolidProfileService::setPrivacy(SolidProfilePrivacy privacy)
{
    const std::optional<QString> webId = co_await loggedInWebId();
    auto &notifier = SolidProfileNotifier::instance();
    if (!webId || privacy == notifier.privacy())
        co_return;
    co_await ensureProfileFolder();
    notifier.setPrivacy(privacy);
    SolidProfileCache::setPrivacy(*webId, privacy);
    // The files are rewritten before the folder opens, so a profile going public is never
    // readable while still encrypted, and one going private is encrypted before it closes.
    if (notifier.hasAvatar()) {
        // Copied, so the bytes stay fixed while the save awaits.
        const QByteArray avatar = notifier.avatar();
        co_await saveAvatar(avatar);
    }
    if (notifier.hasDisplayName()) {
        const QString name = notifier.displayNameText();
        co_await saveDisplayName(name);
    }
    const QString folderUrl = co_await getDirUrl(profileFolderPath());
    // Written even when an ACL exists, unlike ensureProfileFolder, which writes only a missing
    // one.
    co_await createResource(folderUrl + QStringLiteral(".acl"),
                            profileFolderAclTurtle(folderUrl, *webId, privacy).toUtf8());
}

// The owner is captured before _owner is cleared so that owner's device copy can be removed. If no
// owner was loaded, SolidProfileCache::clear falls back to the last owner it wrote for.
void SolidProfileService::clearCache()
{
    _folderReady = false;
    const QString owner = _owner;
    _owner.clear();
    SolidProfileNotifier::instance().clear();
    SolidProfileCache::clear(owner);
}

} // namespace cairn

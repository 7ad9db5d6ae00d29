// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/init_pod.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/acl.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"

namespace cairn {

namespace {

// What other people may do with the app's shared resources, by access-control document.
AclGrants initialGrants(const QString &aclUrl, bool &isFile)
{
    // Grants start empty, so a document matched by no branch gives neither public nor
    // authenticated-user access.
    AclGrants grants;
    // The two file documents are matched by their own name, but the folders by the whole URL. Any
    // ".acl" anywhere under a notifications or shared folder takes those branches.
    const QString name = aclUrl.section(QLatin1Char('/'), -1);
    // isFile starts true and is cleared by every branch except the two named file documents.
    isFile = true;
    if (name == QStringLiteral("public-key.ttl.acl")) {
        grants.publicAccess = {AccessMode::read};
    } else if (name == QStringLiteral("permissions-log.ttl.acl")) {
        grants.publicAccess = {AccessMode::append};
    } else if (aclUrl.contains(QStringLiteral("/notifications/"))) {
        isFile = false;
        grants.publicAccess = {AccessMode::append};
    } else if (aclUrl.contains(QStringLiteral("/shared/"))) {
        isFile = false;
        // Other users deposit the keys they share here. They may add, but nobody but the
        // owner may read the folder or change or delete what is in it.
        grants.authUserAccess = {AccessMode::append};
    } else {
        isFile = false;
    }
    return grants;
}

} // namespace

// Builds every folder check, then every file check. A resource that does not exist marks the
// result incomplete and is listed by both its URL and its given name.
QCoro::Task<StructureTest> initialStructureTest(QStringList folders, std::vector<std::pair<QString, QStringList>> files)
{
    StructureTest result;
    std::vector<QString> folderUrls;
    std::vector<QCoro::Task<ResourceStatus>> folderChecks;
    for (const QString &path : folders) {
        const QString url = co_await getDirUrl(path);
        folderUrls.push_back(url);
        folderChecks.push_back(checkResourceStatus(url, false));
    }
    struct FileCheck {
        QString url;
        QString name;
    };
    std::vector<FileCheck> fileUrls;
    std::vector<QCoro::Task<ResourceStatus>> fileChecks;
    // Plain index loops: GCC 12 mishandles structured bindings held across a co_await.
    for (size_t f = 0; f < files.size(); ++f)
        for (qsizetype n = 0; n < files[f].second.size(); ++n) {
            const QString name = files[f].second[n];
            const QString url = co_await getFileUrl(files[f].first + QLatin1Char('/') + name);
            fileUrls.push_back({url, name});
            fileChecks.push_back(checkResourceStatus(url, true));
        }
    // Every check is in flight before the first answer is awaited; wait for all of them
    // before passing a failure on, so that none is left running unobserved.
    std::exception_ptr failure;
    std::vector<ResourceStatus> folderStatus, fileStatus;
    // Every check is awaited, even after one fails; only the last failure is rethrown.
    for (auto &check : folderChecks) {
        try {
            folderStatus.push_back(co_await check);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    for (auto &check : fileChecks) {
        try {
            fileStatus.push_back(co_await check);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // The status vectors line up with the URL vectors by index, because any failed check has
    // already rethrown.
    for (size_t i = 0; i < folderUrls.size(); ++i)
        if (folderStatus[i] == ResourceStatus::notExist) {
            result.complete = false;
            result.folders << folderUrls[i];
            result.folderNames << folders[qsizetype(i)];
        }
    for (size_t i = 0; i < fileUrls.size(); ++i)
        if (fileStatus[i] == ResourceStatus::notExist) {
            result.complete = false;
            result.files << fileUrls[i].url;
            result.fileNames << fileUrls[i].name;
        }
    co_return result;
}

QCoro::Task<StructureTest> initialStructureTest()
{
    co_return co_await initialStructureTest(generateDefaultFolders(), generateDefaultFiles());
}

// Fails before creating anything unless the encryption folder exists or is among the folders to
// create.
QCoro::Task<> initPod(QString securityKey, QStringList folderUrls, QStringList fileUrls)
{
    if (!(co_await sessionIsUserLoggedIn()))
        throw NotLoggedInException(QStringLiteral("Can not initialise POD without logging in"));
    const QString encDirUrl = co_await getDirUrl(getEncDirPath());
    const QString encKeyUrl = co_await getFileUrl(getEncKeyPath());
    const QString indKeyUrl = co_await getFileUrl(getIndKeyPath());
    const QString pubKeyUrl = co_await getFileUrl(getPubKeyPath());

    const bool encDirExists = co_await checkResourceStatus(encDirUrl, false) == ResourceStatus::exist;
    // The key file is only checked when its folder exists. With keys present the given key is set
    // against them; otherwise new pod keys are made from it.
    const bool keysExist = encDirExists && co_await checkResourceStatus(encKeyUrl) == ResourceStatus::exist;
    if (!encDirExists && !folderUrls.contains(encDirUrl))
        throw Exception(QStringLiteral("Can not initialise POD without creating %1").arg(encDirUrl));

    // Folders are created in list order.
    for (const QString &url : folderUrls)
        co_await createResource(url, {}, ResourceContentType::directory, false);

    // An empty file list means every default file.
    if (fileUrls.isEmpty()) {
        const auto defaults = generateDefaultFiles();
        for (size_t f = 0; f < defaults.size(); ++f)
            for (qsizetype n = 0; n < defaults[f].second.size(); ++n)
                fileUrls << co_await getFileUrl(defaults[f].first + QLatin1Char('/') + defaults[f].second[n]);
    }

    if (keysExist)
        co_await KeyManager::setSecurityKey(securityKey);
    else
        co_await KeyManager::initPodKeys(securityKey);

    // The three key files are taken out so that the loop below does not create them over what
    // KeyManager set up.
    fileUrls.removeAll(encKeyUrl);
    fileUrls.removeAll(indKeyUrl);
    fileUrls.removeAll(pubKeyUrl);

    for (const QString &url : fileUrls) {
        const QString name = url.section(QLatin1Char('/'), -1);
        // A file counts as an access-control document when its last dot-separated suffix is "acl".
        if (name.section(QLatin1Char('.'), -1) == QStringLiteral("acl")) {
            bool isFile = true;
            const AclGrants grants = initialGrants(url, isFile);
            // A folder's ".acl" protects the folder, trailing slash kept.
            const QString resource = url.chopped(4);
            // "…/shared/.acl" is cut to "…/shared/", and "…/public-key.ttl.acl" to
            // "…/public-key.ttl". The document is generated for that resource before it is
            // created.
            co_await createResource(url, (co_await genAclTurtle(resource, isFile, grants)).toUtf8());
        } else {
            // Every other file is created with the Turtle that genPermLogTTLStr gives for its URL.
            co_await createResource(url, genPermLogTTLStr(url).toUtf8(), ResourceContentType::turtleText, true, false);
        }
    }
}

} // namespace cairn

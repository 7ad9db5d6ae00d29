// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/tests/test_helpers.h"
#include "platform/wait.h"

#include <QSet>
#include <QTest>

using namespace cairn;
using platform::waitForTask;

class PodPathsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every expected path and URL in this class has "tidings" as the app folder, so this name must
    // be set before any other slot runs, which initTestCase guarantees.
    void initTestCase() { setAppDirName(QStringLiteral("tidings")); }

    void canonicalNames_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("plain") << QStringLiteral("Tidings") << QStringLiteral("tidings");
        QTest::newRow("spaces") << QStringLiteral("  My \t News\u00a0 Reader ") << QStringLiteral("my_news_reader");
    }
    void canonicalNames()
    {
        QFETCH(QString, display);
        QFETCH(QString, canonical);
        QCOMPARE(canonicalName(display), canonical);
    }

    void resourceUrls_data()
    {
        // The path type is held as an int and cast back with PathType(...) in resourceUrls, so the
        // column needs only a built-in metatype.
        QTest::addColumn<int>("pathType");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("webId");
        QTest::addColumn<QString>("url");
        const QString alice = QStringLiteral("https://pod.example/alice/profile/card#me");
        const int data = int(PathType::relativeToData), app = int(PathType::relativeToApp),
                  pod = int(PathType::relativeToPod), absolute = int(PathType::absoluteUrl);
        QTest::newRow("data") << data << QStringLiteral("feeds.ttl") << alice
                              << QStringLiteral("https://pod.example/alice/tidings/data/feeds.ttl");
        QTest::newRow("app") << app << QStringLiteral("feeds.ttl") << alice
                             << QStringLiteral("https://pod.example/alice/tidings/feeds.ttl");
        QTest::newRow("pod") << pod << QStringLiteral("feeds.ttl") << alice
                             << QStringLiteral("https://pod.example/alice/feeds.ttl");
        // An absolute URL comes back unchanged, query and fragment included, and the WebID is not
        // used for it.
        QTest::newRow("absolute") << absolute << QStringLiteral("https://elsewhere.example/x/y.ttl?q#f") << alice
                                  << QStringLiteral("https://elsewhere.example/x/y.ttl?q#f");
        // A non-default port such as 3000 stays in the pod root.
        QTest::newRow("port kept") << data << QStringLiteral("feeds.ttl")
                                   << QStringLiteral("http://localhost:3000/bob/profile/card#me")
                                   << QStringLiteral("http://localhost:3000/bob/tidings/data/feeds.ttl");
        // An explicit :443 on https is the default port, so it does not appear in the result.
        QTest::newRow("default port dropped")
            << pod << QStringLiteral("a.ttl") << QStringLiteral("https://pod.example:443/bob/card#me")
            << QStringLiteral("https://pod.example/bob/a.ttl");
        QTest::newRow("profile at the root")
            << pod << QStringLiteral("a.ttl") << QStringLiteral("https://pod.example/profile/card#me")
            << QStringLiteral("https://pod.example/profile/a.ttl");
    }
    void resourceUrls()
    {
        QFETCH(int, pathType);
        QFETCH(QString, path);
        QFETCH(QString, webId);
        QFETCH(QString, url);
        // The direct form and the coroutine form must give the same URL for every row.
        QCOMPARE(resourceUrlFor(PathType(pathType), path, webId), url);
        QCOMPARE(waitForTask(generateResourceUrlFromPath(PathType(pathType), path, webId)), url);
    }

    void dirUrlsEndInOneSlash()
    {
        const QString webId = QStringLiteral("https://pod.example/alice/profile/card#me");
        // dirUrlFor ends the URL with exactly one slash, whether or not the path already has one.
        QCOMPARE(dirUrlFor(QStringLiteral("tidings/data"), webId),
                 QStringLiteral("https://pod.example/alice/tidings/data/"));
        QCOMPARE(dirUrlFor(QStringLiteral("tidings/data/"), webId),
                 QStringLiteral("https://pod.example/alice/tidings/data/"));
        // fileUrlFor keeps a trailing slash that it is given instead of removing it.
        QCOMPARE(fileUrlFor(QStringLiteral("tidings/data/"), webId),
                 QStringLiteral("https://pod.example/alice/tidings/data/"));
    }

    void loggedInWebIdIsUsedWhenNoneIsGiven()
    {
        // No WebID source has been set at this point, so resolving a URL with no WebID given
        // throws.
        QVERIFY_THROWS_EXCEPTION(Exception, waitForTask(getFileUrl(QStringLiteral("a.ttl"))));
        setWebIdSource([]() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("http://localhost:3000/carol/profile/card#me");
        });
        QCOMPARE(waitForTask(getDirUrl(QStringLiteral("tidings"))),
                 QStringLiteral("http://localhost:3000/carol/tidings/"));
        // The source is set back to one that yields no WebID, so later slots again run as if
        // nobody is logged in.
        setWebIdSource([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
    }

    void badWebIds_data()
    {
        QTest::addColumn<QString>("webId");
        QTest::addColumn<QString>("message");
        // An empty WebID and one that cannot be parsed give the same message.
        QTest::newRow("empty") << QString() << QStringLiteral("Exception: WebID is null");
        QTest::newRow("not a URI") << QStringLiteral("::not a uri") << QStringLiteral("Exception: WebID is null");
        // A WebID with no first path segment is refused, and the WebID is quoted in the message.
        QTest::newRow("origin only") << QStringLiteral("https://pod.example")
                                     << QStringLiteral("Exception: Invalide WebID (https://pod.example)");
        QTest::newRow("origin and slash") << QStringLiteral("https://pod.example/#me")
                                          << QStringLiteral("Exception: Invalide WebID (https://pod.example/#me)");
    }
    void badWebIds()
    {
        QFETCH(QString, webId);
        QFETCH(QString, message);
        // For each of the first three PathType values the bad WebID must raise the row's message.
        for (int type : {0, 1, 2})
            QCOMPARE(errorOf([&] { resourceUrlFor(PathType(type), QStringLiteral("feeds.ttl"), webId); }), message);
        // For an absolute URL the WebID is never looked at, so even a bad one gives the URL back
        // unchanged.
        QCOMPARE(resourceUrlFor(PathType::absoluteUrl, QStringLiteral("https://a.example/x"), webId),
                 QStringLiteral("https://a.example/x"));
    }

    void pathsFromUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<QString>("path");
        // The origin and the pod segment "alice/" are removed, and so are the query and the
        // fragment.
        QTest::newRow("file") << QStringLiteral("https://pod.example/alice/tidings/data/feeds.ttl?x#y") << true
                              << QStringLiteral("tidings/data/feeds.ttl");
        // With isFile true, a container URL keeps its trailing slash.
        QTest::newRow("container as file")
            << QStringLiteral("https://pod.example/alice/tidings/data/") << true << QStringLiteral("tidings/data/");
        QTest::newRow("container") << QStringLiteral("https://pod.example/alice/tidings/data/") << false
                                   << QStringLiteral("tidings/data/");
        // With isFile false, a missing trailing slash is added, so both container rows give
        // "tidings/data/".
        QTest::newRow("container without slash")
            << QStringLiteral("https://pod.example/alice/tidings/data") << false << QStringLiteral("tidings/data/");
    }
    void pathsFromUrls()
    {
        QFETCH(QString, url);
        QFETCH(bool, isFile);
        QFETCH(QString, path);
        QCOMPARE(extractResourcePathFromUrl(url, isFile), path);
    }

    void webIdFromResourceUrl()
    {
        // The WebID is rebuilt from the origin, port included, and the first path segment,
        // followed by "profile/card#me".
        QCOMPARE(generateWebIdFromResourceUrl(QStringLiteral("http://localhost:3000/alice/tidings/data/feeds.ttl")),
                 QStringLiteral("http://localhost:3000/alice/profile/card#me"));
        // An origin with no path segment has no pod to name, so this throws.
        QVERIFY_THROWS_EXCEPTION(Exception, generateWebIdFromResourceUrl(QStringLiteral("https://pod.example")));
    }

    void aclNames()
    {
        // A file's access-control name appends ".acl". A folder (false) gets "/.acl", and a path
        // that is already ".acl" comes back unchanged.
        QCOMPARE(getResAclFile(QStringLiteral("tidings/data/feeds.ttl")), QStringLiteral("tidings/data/feeds.ttl.acl"));
        QCOMPARE(getResAclFile(QStringLiteral("tidings/data"), false), QStringLiteral("tidings/data/.acl"));
        QCOMPARE(getResAclFile(QStringLiteral("tidings/data/.acl"), false), QStringLiteral("tidings/data/.acl"));
    }

    // The app folder is made before the folders inside it, and every file of the layout and
    // every key or log file lies in one of its folders. The named files are shared with other
    // installations, so their paths are checked as written.
    void defaultLayout()
    {
        // The folders are relative paths: the first is the app folder itself, and the rest lie
        // under it with no trailing slash.
        const QStringList folders = generateDefaultFolders();
        QCOMPARE(folders.first(), QStringLiteral("tidings"));
        for (const QString &folder : folders.mid(1))
            QVERIFY2(folder.startsWith(QStringLiteral("tidings/")) && !folder.endsWith(u'/'), qPrintable(folder));
        QSet<QString> laidOut;
        for (const auto &[folder, names] : generateDefaultFiles()) {
            QVERIFY2(folders.contains(folder), qPrintable(folder));
            for (const QString &name : names)
                laidOut.insert(folder + u'/' + name);
        }
        QCOMPARE(getEncKeyPath(), QStringLiteral("tidings/encryption/enc-keys.ttl"));
        QCOMPARE(getPermLogFilePath(), QStringLiteral("tidings/logs/permissions-log.ttl"));
        QCOMPARE(getSharedKeyFilePath(), QStringLiteral("tidings/shared/shared-keys.ttl"));
        QVERIFY(laidOut.contains(getEncKeyPath()));
        QVERIFY(laidOut.contains(getPermLogFilePath()));
        // The shared-keys file need not be among the laid-out files; only its folder must be a
        // default folder. section(u'/', 0, -2) drops the last segment, turning
        // "tidings/shared/shared-keys.ttl" into "tidings/shared".
        QVERIFY(folders.contains(getSharedKeyFilePath().section(u'/', 0, -2)));
    }

    void protectedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isProtected");
        // The key files, their access control, the public key and the folder-level ".acl"
        // documents are protected, while an ordinary data file and its own ".acl" are not.
        QTest::newRow("enc-keys") << QStringLiteral("tidings/encryption/enc-keys.ttl") << true;
        QTest::newRow("ind-keys") << QStringLiteral("tidings/encryption/ind-keys.ttl") << true;
        QTest::newRow("ind-keys acl") << QStringLiteral("tidings/encryption/ind-keys.ttl.acl") << true;
        QTest::newRow("public key") << QStringLiteral("tidings/sharing/public-key.ttl") << true;
        QTest::newRow("app folder acl") << QStringLiteral("tidings/.acl") << true;
        QTest::newRow("data folder acl") << QStringLiteral("tidings/data/.acl") << true;
        QTest::newRow("profile folder acl") << QStringLiteral("tidings/profile/.acl") << true;
        QTest::newRow("feeds") << QStringLiteral("tidings/data/feeds.ttl") << false;
        QTest::newRow("feeds acl") << QStringLiteral("tidings/data/feeds.ttl.acl") << false;
    }
    void protectedFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, isProtected);
        // isFileProtected takes a full URL, so each pod-relative path is placed under a pod root
        // first.
        QCOMPARE(isFileProtected(QStringLiteral("http://localhost:3000/alice/") + path), isProtected);
    }
};

QTEST_GUILESS_MAIN(PodPathsTest)
#include "pod_paths_test.moc"

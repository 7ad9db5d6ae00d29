// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/feed_list.h"
#include "tidings/services/news.h"

#include "platform/json.h"
#include "platform/preference_store.h"
#include "platform/testing/test_http_server.h"
#include "platform/wait.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using platform::Json;
using platform::testing::TestHttpServer;

namespace {
struct Run {
    int code = -1;
    QString out;
    QString err;
};
} // namespace

// The program as a user runs it, against feeds served by this test on loopback.
class CliTest : public QObject {
    Q_OBJECT
    QTemporaryDir _data;
    QTemporaryDir _cache;
    TestHttpServer _server;

    Run run(const QStringList &args, const QString &dataDir = {}, const QHash<QString, QString> &setEnv = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = setEnv.begin(); it != setEnv.end(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir.isEmpty() ? _data.path() : dataDir);
        env.insert(QStringLiteral("XDG_CACHE_HOME"), _cache.path());
        env.insert(QStringLiteral("TIDINGS_FEED_SEARCH_URL"), _server.url().toString());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        QSignalSpy finished(&p, &QProcess::finished);
        p.start(QStringLiteral(TIDINGS_BINARY), args);
        // The server lives in this process, so keep its event loop running meanwhile.
        if (!finished.wait(90000))
            p.kill();
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    std::unique_ptr<QProcess> start(const QStringList &args, const QString &dataDir)
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir);
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(TIDINGS_BINARY), args);
        return p;
    }
    QString url(const char *path) { return _server.url(QString::fromLatin1(path)).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        _server.route("/a", 200,
                      "<rss><channel><title>Feed A</title>"
                      "<item><title>Old &amp; true</title><link>https://s/old</link><pubDate>Tue, 10 Jun 2003 04:00:00 "
                      "GMT</pubDate>"
                      "<description>&lt;p&gt;Sum&lt;/p&gt;</description></item>"
                      "<item><title>Undated</title><link>https://s/undated</link></item></channel></rss>");
        _server.route("/b", 200,
                      "<feed xmlns='http://www.w3.org/2005/Atom'><title></title><entry><title>New</title>"
                      "<link href='https://s/new'/><updated>2024-05-01T08:30:00+02:00</updated></entry>"
                      "<entry><title>Dup</title><link href='https://s/old'/></entry></feed>");
        _server.route("/page", 200, "<html><body>not a feed</body></html>", "text/html");
    }

    void freshStoreShowsTheDefaultFeeds()
    {
        const Run r = run({QStringLiteral("feeds"), QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        const Json feeds = Json::parse(r.out.toStdString());
        QCOMPARE(feeds.size(), size_t(7));
        QVERIFY(feeds[1]["title"] == "BBC World");
    }

    void addNewsRemove()
    {
        for (const Json &f : Json::parse(run({QStringLiteral("feeds"), QStringLiteral("--json")}).out.toStdString()))
            QCOMPARE(run({QStringLiteral("remove"), QString::fromStdString(f["url"].get<std::string>())}).code, 0);
        QCOMPARE(run({QStringLiteral("feeds"), QStringLiteral("--json")}).out.trimmed(), QStringLiteral("[]"));

        Run added = run({QStringLiteral("add"), url("/a")});
        QCOMPARE(added.code, 0);
        QVERIFY(added.out.contains(QStringLiteral("Feed A")));
        QCOMPARE(run({QStringLiteral("add"), url("/b")}).code, 0);
        const Run failed = run({QStringLiteral("add"), url("/page")});
        QCOMPARE(failed.code, 1);
        QCOMPARE(failed.err.trimmed(), QStringLiteral("This is not an RSS or Atom feed."));
        _server.route("/broken", 503, "");
        QCOMPARE(run({QStringLiteral("add"), url("/broken")}).err.trimmed(),
                 QStringLiteral("The site answered with error 503."));

        const Json feeds = Json::parse(run({QStringLiteral("feeds"), QStringLiteral("--json")}).out.toStdString());
        QCOMPARE(feeds.size(), size_t(2));
        QVERIFY(feeds[1]["title"] == "127.0.0.1"); // the feed has no title of its own

        // One feed fails after it was added: its sentence is reported, the rest still shows.
        _server.route("/b", 500, "");
        Run news = run({QStringLiteral("news"), QStringLiteral("--json")});
        QCOMPARE(news.code, 0);
        Json result = Json::parse(news.out.toStdString());
        QCOMPARE(result["stories"].size(), size_t(2));
        QVERIFY(result["stories"][0]["summary"] == "Sum");
        QVERIFY(result["stories"][0]["published"] == "2003-06-10T04:00:00.000Z");
        QVERIFY(result["feedErrors"][url("/b").toStdString()] == "The site answered with error 500.");
        _server.route("/b", 200,
                      _server.url().isValid() ? QByteArray(
                          "<feed xmlns='http://www.w3.org/2005/Atom'><entry><title>New</title>"
                          "<link href='https://s/new'/><updated>2024-05-01T08:30:00+02:00</updated></entry>"
                          "<entry><title>Dup</title><link href='https://s/old'/></entry></feed>")
                                              : QByteArray());
        news = run({QStringLiteral("news"), QStringLiteral("--json")});
        result = Json::parse(news.out.toStdString());
        QCOMPARE(result["stories"].size(), size_t(3));
        QVERIFY(result["stories"][0]["link"] == "https://s/new");
        QVERIFY(result["stories"][0]["published"] == "2024-05-01T06:30:00.000Z");
        QVERIFY(result["stories"][1]["source"] == "Feed A"); // first copy of a link wins
        QVERIFY(result["stories"][2]["link"] == "https://s/undated");
        QVERIFY(result["feedErrors"].empty());

        const Run text = run({QStringLiteral("news")});
        QVERIFY(text.out.contains(QStringLiteral("Feed A · Old & true")));
        QVERIFY(text.out.contains(QStringLiteral("https://s/undated")));

        // Offline: the stories of the last refresh, and not one request.
        const qsizetype requests = _server.received().size();
        const Run cached = run({QStringLiteral("news"), QStringLiteral("--cached"), QStringLiteral("--json")});
        QCOMPARE(cached.code, 0);
        QCOMPARE(_server.received().size(), requests);
        result = Json::parse(cached.out.toStdString());
        QCOMPARE(result["stories"].size(), size_t(3));
        QVERIFY(result["stories"][1]["source"] == "Feed A");
        QVERIFY(run({QStringLiteral("news"), QStringLiteral("--cached")})
                    .out.contains(QStringLiteral("Feed A · Old & true")));

        const Run missing = run({QStringLiteral("remove"), QStringLiteral("https://nowhere.example/feed")});
        QCOMPARE(missing.code, 1);
        QVERIFY(missing.err.contains(QStringLiteral("No feed with the address")));
    }

    void opmlRoundTrip()
    {
        const QString file = _data.filePath(QStringLiteral("feeds.opml"));
        QCOMPARE(run({QStringLiteral("export"), file}).code, 0);
        QFile opml(file);
        QVERIFY(opml.open(QIODevice::ReadOnly));
        QVERIFY(opml.readAll().contains(QByteArray(QByteArray("xmlUrl=\"") + url("/a").toUtf8() + QByteArray("\""))));
        QFile other(_data.filePath(QStringLiteral("other.opml")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("<opml version='2.0'><body><outline text='Folder'>"
                    "<outline text='A again' xmlUrl='"
                    + url("/a").toUtf8()
                    + "'/>"
                      "<outline text='New one' xmlUrl='https://new.example/rss'/>"
                      "<outline text='Local' xmlUrl='file:///etc/passwd'/></outline></body></opml>");
        other.close();
        const Run imported = run({QStringLiteral("import"), other.fileName()});
        QCOMPARE(imported.code, 0);
        QCOMPARE(imported.out.trimmed(), QStringLiteral("Added 1 feed; 1 was already listed."));
        QCOMPARE(run({QStringLiteral("import"), file}).out.trimmed(),
                 QStringLiteral("Added 0 feeds; 2 were already listed."));
        QCOMPARE(run({QStringLiteral("import"), QStringLiteral("/nonexistent.opml")}).code, 1);
    }

    void wrongCallsAndHelp_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("unknown") << QStringList{"bogus"} << 2;
        QTest::newRow("add without address") << QStringList{"add"} << 2;
        QTest::newRow("json on add") << QStringList{"add", "x", "--json"} << 2;
        QTest::newRow("cached on later") << QStringList{"later", "--cached"} << 2;
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("version") << QStringList{"--version"} << 0;
        QTest::newRow("later") << QStringList{"later", "--json"} << 0;
    }
    void wrongCallsAndHelp()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run r = run(args);
        QCOMPARE(r.code, code);
        if (code == 2)
            QVERIFY(r.err.contains(QStringLiteral("Usage: tidings")));
    }

    // A stored list that cannot be decoded stops the program with a sentence and stays as it was.
    void undecodableStoredList()
    {
        {
            platform::PreferenceStore store(_data.filePath(QStringLiteral("tidings/preferences.sqlite")));
            store.setString(QStringLiteral("tidings_later"), QStringLiteral("{broken"));
        }
        const Run r = run({QStringLiteral("later")});
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains(QStringLiteral("could not be read")));
        platform::PreferenceStore store(_data.filePath(QStringLiteral("tidings/preferences.sqlite")));
        QCOMPARE(store.getString(QStringLiteral("tidings_later")), QStringLiteral("{broken"));
    }

    // Two copies at once (two imports, two adds) each apply their change to what the other
    // stored: nothing is lost, and the log holds every change the list shows.
    void twoCopiesLoseNoChange()
    {
        QTemporaryDir data;
        for (const char *name : {"one", "two"}) {
            QFile opml(data.filePath(QString::fromLatin1(name) + QStringLiteral(".opml")));
            QVERIFY(opml.open(QIODevice::WriteOnly));
            opml.write("<opml><body>");
            for (int i = 0; i < 200; ++i)
                opml.write(QStringLiteral("<outline xmlUrl='https://%1.example/%2'/>")
                               .arg(QLatin1StringView(name))
                               .arg(i)
                               .toUtf8());
            opml.write("</body></opml>");
        }
        QCOMPARE(run({QStringLiteral("feeds")}, data.path()).code, 0);
        std::vector<std::unique_ptr<QProcess>> copies;
        for (const QStringList &args :
             {QStringList{"import", data.filePath("one.opml")}, QStringList{"import", data.filePath("two.opml")},
              QStringList{"add", url("/a")}, QStringList{"add", url("/b")}})
            copies.push_back(start(args, data.path()));
        for (auto &p : copies) {
            QTRY_VERIFY_WITH_TIMEOUT(p->state() == QProcess::NotRunning, 90000);
            QCOMPARE(p->exitCode(), 0);
        }
        const Json feeds =
            Json::parse(run({QStringLiteral("feeds"), QStringLiteral("--json")}, data.path()).out.toStdString());
        QCOMPARE(feeds.size(), size_t(7 + 400 + 2));
        platform::PreferenceStore store(data.filePath(QStringLiteral("tidings/preferences.sqlite")));
        QCOMPARE(Json::parse(store.getString(QStringLiteral("tidings_feeds_queue"))->toStdString()).size(),
                 size_t(402));
    }

    // The window is a running copy with the store watched as it does; what the command line
    // changes meanwhile shows there and starts a refresh, without a restart.
    void runningCopyShowsChangesOfAnother()
    {
        QTemporaryDir data;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        platform::PreferenceStore::reopen();
        auto close = qScopeGuard([&] {
            platform::PreferenceStore::reopen();
            qputenv("XDG_DATA_HOME", dataHome);
        });
        tidings::FeedList feeds;
        tidings::News running(feeds);
        QStringList fetched;
        running.fetcher = [&](const QString &feedUrl, const QString &) -> QCoro::Task<tidings::ParsedFeed> {
            fetched << feedUrl; // the default feeds are not on loopback
            co_return tidings::ParsedFeed{};
        };
        platform::waitForTask(feeds.load());
        platform::waitForTask(running.load());
        running.watchStore(std::chrono::milliseconds(50));

        QCOMPARE(run({QStringLiteral("add"), url("/a")}, data.path()).code, 0);
        QTRY_VERIFY(feeds.containsKey(url("/a")));
        QTRY_VERIFY(fetched.contains(url("/a")));
        QCOMPARE(run({QStringLiteral("remove"), url("/a")}, data.path()).code, 0);
        QTRY_VERIFY(!feeds.containsKey(url("/a")));
    }

    // What someone reads is nobody else's business, whatever the umask.
    void storedListsArePrivate()
    {
        QTemporaryDir data;
        const mode_t previous = ::umask(022);
        const Run r = run({QStringLiteral("add"), url("/a")}, data.path());
        ::umask(previous);
        QCOMPARE(r.code, 0);
        QCOMPARE(QFileInfo(data.filePath(QStringLiteral("tidings"))).permissions() & 0x0777,
                 QFile::Permissions(0x0700));
        for (const char *file : {"preferences.sqlite", "preferences.sqlite-wal", "preferences.sqlite-shm"}) {
            const QFileInfo info(data.filePath(QStringLiteral("tidings/") + QLatin1StringView(file)));
            if (info.exists())
                QCOMPARE(info.permissions() & 0x0777, QFile::Permissions(0x0600));
        }
    }

    // Reading works whenever the data can be read; a write that cannot be stored says why,
    // and an import says how far it got. Needs a small file system of its own (root).
    void fullAndReadOnlyDisk()
    {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        QTemporaryDir mountPoint;
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=512k", "tmpfs", mountPoint.path()})
            != 0)
            QSKIP("tmpfs cannot be mounted here");
        auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {mountPoint.path()}); });
        QCOMPARE(run({QStringLiteral("add"), url("/a")}, mountPoint.path()).code, 0);
        QFile opml(_data.filePath(QStringLiteral("big.opml")));
        QVERIFY(opml.open(QIODevice::WriteOnly));
        opml.write("<opml><body>");
        for (int i = 0; i < 20000; ++i)
            opml.write(QStringLiteral("<outline xmlUrl='https://big.example/%1'/>").arg(i).toUtf8());
        opml.write("</body></opml>");
        opml.close();
        {
            QFile filler(mountPoint.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        const Run feeds = run({QStringLiteral("feeds")}, mountPoint.path());
        QCOMPARE(feeds.code, 0);
        QVERIFY(feeds.out.contains(QStringLiteral("Feed A")));
        const Run full = run({QStringLiteral("import"), opml.fileName()}, mountPoint.path());
        QCOMPARE(full.code, 1);
        QVERIFY2(full.err.contains(QStringLiteral("The disk is full")), qPrintable(full.err));
        QVERIFY2(full.err.contains(QStringLiteral("The import stopped after adding 0 feeds.")), qPrintable(full.err));

        QFile::remove(mountPoint.filePath(QStringLiteral("filler")));
        QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-o", "remount,ro", mountPoint.path()}), 0);
        const Run readOnly = run({QStringLiteral("feeds")}, mountPoint.path());
        QCOMPARE(readOnly.code, 0);
        QVERIFY(readOnly.out.contains(QStringLiteral("Feed A")));
        const Run removed = run({QStringLiteral("remove"), url("/a")}, mountPoint.path());
        QCOMPARE(removed.code, 1);
        QVERIFY2(removed.err.contains(QStringLiteral("read-only")), qPrintable(removed.err));
    }

    // Titles and links may carry ESC, BEL and line breaks: printed as they are they would
    // colour or retitle the terminal and forge lines of output.
    void feedTextCannotDriveTheTerminal()
    {
        _server.route("/ansi", 200,
                      "<feed xmlns='http://www.w3.org/2005/Atom'><title>T</title><entry>"
                      "<title>Hi&#27;]0;owned&#7; &#27;[31mred</title>"
                      "<link href='https://s/x&#10;        now  Forged line'/></entry></feed>");
        QTemporaryDir data;
        {
            platform::PreferenceStore store(data.filePath(QStringLiteral("tidings/preferences.sqlite")));
            store.setString(QStringLiteral("tidings_feeds"),
                            QString::fromStdString(
                                Json::array({{{"url", url("/ansi").toStdString()}, {"title", "A[2Jnsi"}}}).dump()));
        }
        const Run r = run({QStringLiteral("news")}, data.path());
        QCOMPARE(r.code, 0);
        QVERIFY(!r.out.contains(QChar(0x1b)) && !r.out.contains(QChar(7)));
        QCOMPARE(r.out.count(QChar(u'\n')), 2);
        QVERIFY(r.out.contains(QStringLiteral("\uFFFD]0;owned")));
        const Run feeds = run({QStringLiteral("feeds")}, data.path());
        QVERIFY(!feeds.out.contains(QChar(0x1b)));
        QVERIFY(run({QStringLiteral("news"), QStringLiteral("--json")}, data.path())
                    .out.contains(QStringLiteral("\\u001b")));
    }

    void noKeyringIsSaidOnce()
    {
        // Over SSH there is often no session bus: the news still shows, and the reason the
        // login cannot be checked is not repeated for every list.
        QTemporaryDir data;
        {
            platform::PreferenceStore store(data.filePath(QStringLiteral("tidings/preferences.sqlite")));
            store.setString(
                QStringLiteral("tidings_feeds"),
                QString::fromStdString(Json::array({{{"url", url("/a").toStdString()}, {"title", "A"}}}).dump()));
        }
        const Run r = run({QStringLiteral("news")}, data.path(),
                          {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent")}});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("Old & true")));
        QVERIFY2(r.err.count(QStringLiteral("[SecureStore]")) <= 1, qPrintable(r.err));
        QVERIFY2(r.err.count(QStringLiteral("could not be checked")) <= 1, qPrintable(r.err));
    }

    void smallerOnes()
    {
        // An address of any length is not repeated in full.
        const Run longAddress = run({QStringLiteral("add"), QStringLiteral("http://[") + QString(120000, u'x')});
        QCOMPARE(longAddress.code, 1);
        QVERIFY2(longAddress.err.size() < 1000, qPrintable(longAddress.err.left(300)));
        // The host of an address with a user name in front is the one that counts.
        const Run userInfo = run({QStringLiteral("add"), QStringLiteral("http://news.example.com@127.0.0.1:1/feed")});
        QCOMPARE(userInfo.code, 1);
        QVERIFY2(userInfo.err.contains(QStringLiteral("127.0.0.1")), qPrintable(userInfo.err));
        // An unreadable log is named by the key it was copied to.
        QTemporaryDir data;
        {
            platform::PreferenceStore store(data.filePath(QStringLiteral("tidings/preferences.sqlite")));
            store.setString(QStringLiteral("tidings_later_queue"), QStringLiteral("{broken"));
        }
        const Run broken = run({QStringLiteral("later")}, data.path());
        QCOMPARE(broken.code, 1);
        QVERIFY2(broken.err.contains(QStringLiteral("\"tidings_later_queue_unreadable\"")), qPrintable(broken.err));
    }

    // The real 20-second limit, end to end: a feed whose body never finishes is reported
    // as slow and the rest of the news still comes.
    void stalledFeedIsCutAtTwentySeconds()
    {
        TestHttpServer::Route stall;
        stall.body = "<rss><channel><title>Slow</title>";
        stall.stallAfterHeaders = true;
        _server.route("/slow", stall);
        QTemporaryDir data;
        {
            platform::PreferenceStore store(data.filePath(QStringLiteral("tidings/preferences.sqlite")));
            Json feeds = Json::array();
            feeds.push_back({{"url", url("/slow").toStdString()}, {"title", "Slow"}});
            feeds.push_back({{"url", url("/a").toStdString()}, {"title", "Quick"}});
            store.setString(QStringLiteral("tidings_feeds"), QString::fromStdString(feeds.dump()));
        }
        QElapsedTimer timer;
        timer.start();
        const Run r = run({QStringLiteral("news")}, data.path());
        QCOMPARE(r.code, 0);
        QVERIFY(timer.elapsed() >= 19000);
        QCOMPARE(r.err.trimmed(), QStringLiteral("Slow: The site took too long to answer."));
        QVERIFY(r.out.contains(QStringLiteral("Quick · Old & true")));
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "cli_test.moc"

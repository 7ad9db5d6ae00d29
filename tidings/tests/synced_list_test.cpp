// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/dismissed_links.h"
#include "tidings/services/feed_list.h"
#include "tidings/services/kept_stories.h"

#include "platform/preference_store.h"
#include "platform/wait.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tidings;
using platform::Json;
using platform::PreferenceStore;
using platform::waitForTask;

namespace {

// Lists of single letters make the orders easy to read.
class Letters : public SyncedList<QString> {
public:
    // The decoder rejects any non-string JSON with TypeError, and each item is its own key, so
    // adding a letter that is already present moves it instead of duplicating it; "test_letters"
    // is the stored key, and its "_queue" companion holds the log.
    explicit Letters(std::vector<QString> initial = {}, std::optional<int> keep = std::nullopt)
        : SyncedList<QString>(
            QStringLiteral("letters.ttl"),
            [](const Json &j) {
                if (!j.is_string())
                    throw platform::TypeError(QStringLiteral("not a text"));
                return platform::fromStd(j.get<std::string>());
            },
            QStringLiteral("test_letters"), [](const QString &s) { return s; },
            [](const QString &s) { return Json(platform::toStd(s)); }, std::move(initial), keep)
    {}
    // Concatenating the items in order lets each test compare a whole order as one short string
    // such as "bcd".
    QString joined() const
    {
        QString out;
        for (const QString &s : items())
            out += s;
        return out;
    }
};

// A pod document held in memory, so that the sync logic is tested without a pod server.
struct FakePod {
    // std::nullopt stands for a pod that holds no document yet; reads and writes count the calls
    // so tests can check how many passes a sync made.
    std::optional<Json> document;
    int reads = 0;
    int writes = 0;
    // A nonzero delay keeps each read pending for that many milliseconds, so a test can change the
    // list or the store while a sync is in flight.
    int delayMs = 0;
    void attach(SyncedListBase &list)
    {
        // Until attach runs, the list has none of these hooks, and the tests show a sync then
        // changes nothing, as for a logged-out user.
        list.isLoggedIn = []() -> QCoro::Task<bool> { co_return true; };
        list.readDocument = [this](const QString &) -> QCoro::Task<std::optional<Json>> {
            ++reads;
            if (delayMs) {
                QTimer t;
                t.start(delayMs);
                co_await t;
            }
            // A copy: this QCoro moves from an lvalue given to co_return.
            co_return std::optional<Json>(document);
        };
        // Each write replaces the whole held document, so pod.document always shows the last
        // complete list that was sent.
        list.writeDocument = [this](const QString &, const Json &value) -> QCoro::Task<> {
            ++writes;
            document = value;
            co_return;
        };
    }
};

QString stored(const QString &key)
{
    return PreferenceStore::instance().getString(key).value_or(QStringLiteral("<none>"));
}

} // namespace

class SyncedListTest : public QObject {
    Q_OBJECT
    QTemporaryDir _data;
private Q_SLOTS:
    // The data home points into a fresh temporary folder, so whatever these tests store under it
    // is separate from any real user data.
    void initTestCase() { qputenv("XDG_DATA_HOME", _data.path().toUtf8()); }
    void init()
    {
        // The preference store is one shared instance across test functions, so each list and its
        // log are cleared first to keep every test independent.
        for (const char *key : {"test_letters", "test_letters_queue", "tidings_feeds", "tidings_feeds_queue"})
            PreferenceStore::instance().remove(QString::fromLatin1(key));
    }

    // Trace with keep 3: abc plus d drops a to give bcd; b again moves to the end (cdb); b at 0
    // gives bcd; x at 99 is put at the end and trimmed to cdx; removing d returns its old index 1,
    // and an absent key returns -1.
    void changesFollowPositionsAndKeep()
    {
        Letters list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 3);
        waitForTask(list.add(QStringLiteral("d")));
        QCOMPARE(list.joined(), QStringLiteral("bcd"));
        waitForTask(list.add(QStringLiteral("b")));
        QCOMPARE(list.joined(), QStringLiteral("cdb"));
        waitForTask(list.add(QStringLiteral("b"), 0));
        QCOMPARE(list.joined(), QStringLiteral("bcd"));
        waitForTask(list.add(QStringLiteral("x"), 99));
        QCOMPARE(list.joined(), QStringLiteral("cdx"));
        QCOMPARE(waitForTask(list.removeKey(QStringLiteral("d"))), 1);
        QCOMPARE(waitForTask(list.removeKey(QStringLiteral("zz"))), -1);
        // Six log entries: four adds and two removes; the add at -1 throws RangeError before
        // anything is logged, so the count stays six.
        QCOMPARE(list.pending().size(), size_t(6)); // the remove of an absent key is logged too
        QVERIFY_THROWS_EXCEPTION(platform::RangeError, waitForTask(list.add(QStringLiteral("y"), -1)));
        QCOMPARE(list.pending().size(), size_t(6));
        QCOMPARE(list.joined(), QStringLiteral("cx"));
        QVERIFY(list.containsKey(QStringLiteral("x")) && !list.containsKey(QStringLiteral("d")));
        QCOMPARE(stored(QStringLiteral("test_letters")), QString::fromUtf8("[\"c\",\"x\"]"));
    }

    // Without a pod the sync sends nothing; after the first list is destroyed, a new one loads
    // both the ten items and the ten log entries from the store, and the first sync with a pod
    // sends them all and empties the stored log.
    void loggedOutChangesWaitInTheStoredLog()
    {
        {
            Letters list;
            for (int i = 0; i < 10; ++i)
                waitForTask(list.add(QString::number(i)));
            waitForTask(list.sync());
        }
        Letters restarted;
        waitForTask(restarted.load());
        QCOMPARE(restarted.pending().size(), size_t(10));
        QCOMPARE(restarted.joined(), QStringLiteral("0123456789"));
        FakePod pod;
        pod.attach(restarted);
        waitForTask(restarted.sync());
        QCOMPARE(restarted.pending().size(), size_t(0));
        QCOMPARE(stored(QStringLiteral("test_letters_queue")), QStringLiteral("[]"));
        QCOMPARE(QString::fromStdString(pod.document->dump()),
                 QString::fromUtf8("[\"0\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"]"));
    }

    // The pod starts with no document, so the first sync writes the local items exactly once.
    void firstSyncWritesTheInitialItems()
    {
        Letters list({QStringLiteral("a"), QStringLiteral("b")});
        FakePod pod;
        pod.attach(list);
        waitForTask(list.sync());
        QCOMPARE(pod.writes, 1);
        QCOMPARE(QString::fromStdString(pod.document->dump()), QString::fromUtf8("[\"a\",\"b\"]"));
    }

    // With keep 2 the three pod items are still taken whole; because the result equals the pod
    // copy, nothing is written and changed fires once, and a second sync with nothing new does
    // neither. Keep trims only at the next change: pqr plus s becomes rs.
    void podCopyWinsOverUnchangedLocalItems()
    {
        Letters list({QStringLiteral("a"), QStringLiteral("b")}, 2);
        FakePod pod;
        pod.document = Json::parse("[\"p\",\"q\",\"r\"]"); // longer than keep: taken whole
        int notified = 0;
        connect(&list, &SyncedListBase::changed, this, [&] { ++notified; });
        waitForTask(list.sync());
        QCOMPARE(list.joined(), QStringLiteral("ab")); // logged out: nothing happens
        pod.attach(list);
        waitForTask(list.sync());
        QCOMPARE(list.joined(), QStringLiteral("pqr"));
        QCOMPARE(pod.writes, 0);
        QCOMPARE(notified, 1);
        waitForTask(list.sync()); // nothing new: no write, no notification
        QCOMPARE(pod.writes, 0);
        QCOMPARE(notified, 1);
        waitForTask(list.add(QStringLiteral("s"))); // keep applies at the next change
        QCOMPARE(list.joined(), QStringLiteral("rs"));
    }

    // The 50 ms read keeps the first sync running while x is added; the extra sync calls start no
    // reads of their own, so exactly two reads happen: the first pass and one more pass that sends
    // x.
    void changesDuringASyncAreKeptAndSentByOneMorePass()
    {
        Letters list;
        FakePod pod;
        pod.delayMs = 50;
        pod.document = Json::parse("[\"p\"]");
        pod.attach(list);
        auto running = list.sync();
        QVERIFY(list.syncing());
        waitForTask(list.add(QStringLiteral("x"))); // asks for another pass
        list.sync();
        list.sync();
        waitForTask(running);
        QCOMPARE(pod.reads, 2);
        QCOMPARE(list.joined(), QStringLiteral("px"));
        QCOMPARE(QString::fromStdString(pod.document->dump()), QString::fromUtf8("[\"p\",\"x\"]"));
        QVERIFY(list.pending().empty());
    }

    // A pod document that is an object instead of a list makes the sync fail without throwing to
    // the caller, and the one logged add is kept; once the pod holds no document, the next sync
    // sends it and clears the log.
    void failedSyncKeepsTheLog()
    {
        Letters list;
        FakePod pod;
        pod.attach(list);
        pod.document = Json::parse("{\"not\":\"a list\"}");
        waitForTask(list.add(QStringLiteral("a")));
        waitForTask(list.sync());
        QCOMPARE(list.pending().size(), size_t(1));
        pod.document = std::nullopt;
        waitForTask(list.sync());
        QVERIFY(list.pending().empty());
    }

    // A fresh FeedList loads seven default feeds, all https; after every one is removed and the
    // store reopened, the empty list "[]" is what loads, rather than the defaults again.
    void feedListDefaultsAndPersistence()
    {
        {
            FeedList feeds;
            waitForTask(feeds.load());
            QCOMPARE(feeds.items().size(), size_t(7));
            QCOMPARE(feeds.items().front().title(), QStringLiteral("ABC News"));
            QCOMPARE(feeds.items().back().title(), QStringLiteral("The GitHub Blog"));
            for (const Feed &f : feeds.items())
                QVERIFY(f.url().startsWith(QStringLiteral("https://")));
            for (const Feed &f : feeds.items())
                waitForTask(feeds.remove(f));
        }
        PreferenceStore::reopen();
        FeedList restarted;
        waitForTask(restarted.load());
        QCOMPARE(restarted.items().size(), size_t(0));
        QCOMPARE(stored(QStringLiteral("tidings_feeds")), QStringLiteral("[]"));
    }

    // Text cut short fails the load with FormatError, the list keeps its seven defaults, and the
    // raw text is copied to "tidings_feeds_unreadable" while staying under the original key; valid
    // JSON of the wrong shape fails with TypeError instead.
    void undecodableStoredTextFailsTheLoadAndIsKept()
    {
        PreferenceStore::instance().setString(QStringLiteral("tidings_feeds"), QStringLiteral("[{\"url\":"));
        FeedList feeds;
        QVERIFY_THROWS_EXCEPTION(platform::FormatError, waitForTask(feeds.load()));
        QCOMPARE(feeds.items().size(), size_t(7));
        QCOMPARE(stored(QStringLiteral("tidings_feeds_unreadable")), QStringLiteral("[{\"url\":"));
        QCOMPARE(stored(QStringLiteral("tidings_feeds")), QStringLiteral("[{\"url\":"));
        PreferenceStore::instance().setString(QStringLiteral("tidings_feeds"), QString::fromUtf8("[{\"url\":1}]"));
        QVERIFY_THROWS_EXCEPTION(platform::TypeError, waitForTask(feeds.load()));
    }

    // Another copy of the program is another connection to the same file. Its changes are
    // the base of this copy's next change, and a reload shows them.
    void changesOfAnotherCopyAreKept()
    {
        // Reading the flag once first clears anything set earlier, so the later check sees only
        // the second connection's write.
        auto &store = PreferenceStore::instance();
        (void)store.changedElsewhere();
        Letters list;
        waitForTask(list.load());
        waitForTask(list.add(QStringLiteral("a")));
        PreferenceStore other(store.filePath());
        auto otherAdds = [&](const char *items, const char *log) {
            other.writeTransaction([&] {
                other.setString(QStringLiteral("test_letters"), QString::fromUtf8(items));
                other.setString(QStringLiteral("test_letters_queue"), QString::fromUtf8(log));
            });
        };
        // The other connection writes a and b with their log; changedElsewhere reports this once
        // and then resets, and the next add builds on the other copy's list, giving abc with a
        // three-entry log.
        otherAdds(R"(["a","b"])", R"([{"add":"a","at":null},{"add":"b","at":null}])");
        QVERIFY(store.changedElsewhere());
        QVERIFY(!store.changedElsewhere());
        waitForTask(list.add(QStringLiteral("c")));
        QCOMPARE(list.joined(), QStringLiteral("abc"));
        QCOMPARE(list.pending().size(), size_t(3));
        QCOMPARE(stored(QStringLiteral("test_letters")), QString::fromUtf8(R"(["a","b","c"])"));

        // reloadIfChanged picks up d, emits changed exactly once, and returns false when called
        // again with nothing new.
        otherAdds(R"(["a","b","c","d"])",
                  R"([{"add":"a","at":null},{"add":"b","at":null},{"add":"c","at":null},{"add":"d","at":null}])");
        QSignalSpy changed(&list, &SyncedListBase::changed);
        QVERIFY(list.reloadIfChanged());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.joined(), QStringLiteral("abcd"));
        QVERIFY(list.containsKey(QStringLiteral("d")));
        QVERIFY(!list.reloadIfChanged());
        QCOMPARE(changed.count(), 1);

        // A sync drops from the log only what it sent; what the other copy logged meanwhile
        // stays for the next pass.
        FakePod pod;
        pod.attach(list);
        pod.delayMs = 50;
        // After 10 ms the sync is still waiting on its delayed read when the other copy adds e;
        // the pod receives abcd, what the pass started with, and only e's entry is left in the
        // log.
        auto syncing = list.sync();
        QTest::qWait(10);
        otherAdds(
            R"(["a","b","c","d","e"])",
            R"([{"add":"a","at":null},{"add":"b","at":null},{"add":"c","at":null},{"add":"d","at":null},{"add":"e","at":null}])");
        waitForTask(std::move(syncing));
        QCOMPARE(QString::fromStdString(pod.document->dump()), QString::fromUtf8(R"(["a","b","c","d"])"));
        QCOMPARE(list.joined(), QStringLiteral("abcde"));
        QCOMPARE(stored(QStringLiteral("test_letters_queue")), QString::fromUtf8(R"([{"add":"e","at":null}])"));
    }

    // The list and its log are stored together: a change that cannot be stored leaves both
    // as they were, in the store and in memory.
    void aFailedChangeLeavesListAndLogAsTheyWere()
    {
        // An add at -1 throws RangeError, and the list, the in-memory log and the stored log all
        // stay as they were after the single add of a.
        Letters list;
        waitForTask(list.add(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(platform::RangeError, waitForTask(list.add(QStringLiteral("b"), -1)));
        QCOMPARE(list.joined(), QStringLiteral("a"));
        QCOMPARE(list.pending().size(), size_t(1));
        QCOMPARE(stored(QStringLiteral("test_letters_queue")), QString::fromUtf8(R"([{"add":"a","at":null}])"));
    }

    // 20000 entries repeat each of 0..9999 twice, plus an "a" that is already present; addMissing
    // adds 10000 items in first-seen order after a, so items[1] is "0", and logs one entry per
    // added item.
    void batchOfAdds()
    {
        Letters list({QStringLiteral("a")});
        std::vector<QString> many;
        for (int i = 0; i < 20000; ++i)
            many.push_back(QString::number(i % 10000));
        many.push_back(QStringLiteral("a"));
        QCOMPARE(waitForTask(list.addMissing(many)), 10000);
        QCOMPARE(list.items().size(), size_t(10001));
        QCOMPARE(list.items()[1], QStringLiteral("0"));
        QCOMPARE(list.pending().size(), size_t(10000));
        Letters restarted;
        waitForTask(restarted.load());
        QCOMPARE(restarted.items().size(), size_t(10001));
    }

    // With keep 500, 501 adds drop the story with link "0", so the first one left is "1";
    // DismissedLinks keeps 1000, and adding a again moves it behind b, stored as ["b","a"].
    void viewedAndDismissedLimits()
    {
        KeptStories viewed(QStringLiteral("viewed"), 500);
        for (int i = 0; i < 501; ++i)
            waitForTask(viewed.add(Story(QStringLiteral("t"), QString::number(i), QString())));
        QCOMPARE(viewed.items().size(), size_t(500));
        QCOMPARE(viewed.items().front().link(), QStringLiteral("1"));
        DismissedLinks dismissed;
        QVERIFY(dismissed.keep() == std::optional<int>(1000));
        waitForTask(dismissed.add(QStringLiteral("a")));
        waitForTask(dismissed.add(QStringLiteral("b")));
        waitForTask(dismissed.add(QStringLiteral("a")));
        QCOMPARE(dismissed.items().back(), QStringLiteral("a"));
        QCOMPARE(stored(QStringLiteral("tidings_dismissed_links")), QString::fromUtf8("[\"b\",\"a\"]"));
    }
};

QTEST_GUILESS_MAIN(SyncedListTest)
#include "synced_list_test.moc"

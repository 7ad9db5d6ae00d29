// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The decisions of the screens, checked without a window.
#include "tidings/home.h"
#include "tidings/screens/feed_list_model.h"
#include "tidings/screens/find_feeds_model.h"
#include "tidings/screens/news_status.h"
#include "tidings/widgets/story_actions.h"
#include "tidings/widgets/story_list_model.h"
#include "tidings/widgets/story_pictures.h"

#include "tidings/services/news.h"
#include "tidings/utils/opml.h"

#include "platform/testing/test_http_server.h"
#include "platform/wait.h"
#include "trellis/src/widgets/snack_bar.h"

#include <QCoroTimer>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickTextureFactory>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

using namespace tidings;
using namespace std::chrono;

namespace {
// What the first feed of the list serves at the next refresh; the others serve nothing.
std::vector<Story> served;

// Builds a story named and linked after `name`, from source "Feed", dated `minutesAgo` minutes
// before now. A smaller number means newer, so lists written newest first in the tests read in the
// order they are served, e.g. D at 0 before A at 1.
Story dated(const QString &name, int minutesAgo)
{
    const auto now = time_point_cast<microseconds>(system_clock::now());
    return Story(name, QStringLiteral("https://example.org/") + name, QStringLiteral("Feed"), {},
                 now - minutes(minutesAgo));
}

// Reads the title role of every row in order, so one comparison checks both which stories the
// model shows and their order.
QStringList titles(const StoryListModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row), StoryListModel::TitleRole).toString();
    return out;
}
// Encodes a 300 by 200 picture of one colour as PNG bytes for the test server. The colour read at
// the centre of a thumbnail then shows which response was used.
QByteArray pictureBytes(Qt::GlobalColor color)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Random pixels: a picture that does not compress, so that each one weighs its ~37 kB.
QByteArray noiseBytes(int seed)
{
    // The same seed gives the same pixels, so each path serves its own bytes, run after run;
    // OR-ing 0xff000000 keeps every pixel opaque.
    QImage image(112, 84, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bitwise CRC-32 as PNG chunks carry it: the register starts all ones, each byte is folded in low
// bit first, and the result is inverted. vastPng needs it so that a decoder takes the altered
// header as intact instead of rejecting it early.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header, with a valid checksum, claims 100,000 by 100,000 pixels.
QByteArray vastPng()
{
    // The red picture supplies a valid PNG to alter; only its IHDR chunk and that chunk's checksum
    // change.
    QByteArray png = pictureBytes(Qt::red);
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    QByteArray ihdr = png.mid(12, 17);
    // The 17 bytes taken are the chunk type and its 13 data bytes, exactly what the chunk's CRC
    // covers; width sits at 4 and height at 8 within them, big-endian. 100000 is 0x000186A0, so
    // the loop writes 00 01 86 A0 at each.
    for (int at : {4, 8}) {
        const quint32 side = 100000;
        for (int i = 0; i < 4; ++i)
            ihdr[at + i] = char((side >> (24 - 8 * i)) & 0xff);
    }
    // The CRC stored right after the chunk data, at 12 + 17 = 29, is recomputed over the changed
    // bytes and written big-endian. With the old checksum left in place the header would fail its
    // check instead of claiming a vast size.
    const quint32 crc = crc32(ihdr);
    png.replace(12, 17, ihdr);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    return png;
}

QStringList pngFiles(const QString &folder) { return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files); }

// Counts only PNG files, like pngFiles, so the cap is checked against the pictures alone.
qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files))
        total += info.size();
    return total;
}

// The picture the window would show for `url`, or null; `error` gets the failure's text.
QImage pictureFrom(StoryPictures &pictures, const QUrl &url, QString *error = nullptr)
{
    std::unique_ptr<QQuickImageResponse> response(
        pictures.requestImageResponse(QString::fromLatin1(QUrl::toPercentEncoding(url.toString())), QSize(112, 84)));
    QSignalSpy done(response.get(), &QQuickImageResponse::finished);
    // A response that does not finish within 15 s yields a null image, the same as a failure. For
    // that reason badPicturesFailWithoutStalling bounds the time separately.
    if (!done.wait(15000))
        return {};
    if (error)
        *error = response->errorString();
    // The texture factory is owned here as well; a failed response may give none, hence the null
    // check.
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return factory ? factory->image() : QImage();
}
} // namespace

// The slots run in order against the single news() store, so the stories and fetcher one test
// leaves are what the next one starts from. `data` is the data folder for the whole run.
class ViewModelsTest : public QObject {
    Q_OBJECT
    QTemporaryDir data;
private Q_SLOTS:
    void initTestCase()
    {
        // Set before any test touches news(), so that anything stored under the XDG data home
        // lands in the temporary folder.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // Replaces network fetching: only the first default feed's address gets the stories in
        // `served`, and every other feed gets an empty ParsedFeed. `served` is read at each fetch,
        // not when the lambda is made.
        news().fetcher = [](const QString &url, const QString &) -> QCoro::Task<ParsedFeed> {
            ParsedFeed feed;
            if (url == FeedList::defaultFeeds().front().url())
                feed.stories = served;
            co_return feed;
        };
    }

    // Only the very first refresh, with nothing to show yet, is a lone ring; later ones are a
    // thin bar over the stories.
    void ringOnlyWhileThereIsNothingToShow()
    {
        // Refreshing with nothing served leaves no stories, so the status starts empty and idle.
        served.clear();
        platform::waitForTask(news().refresh());
        NewsStatus status;
        QVERIFY(status.empty() && !status.refreshing() && !status.onlyRing());
        // Wraps the fetcher in a 100 ms delay so that a refresh is still running when the next
        // checks look at it. `slow` is captured by value and put back at the end, so later tests
        // refresh without the delay.
        auto slow = news().fetcher;
        news().fetcher = [slow](const QString &url, const QString &source) -> QCoro::Task<ParsedFeed> {
            co_await QCoro::sleepFor(milliseconds(100));
            co_return co_await slow(url, source);
        };
        served = {dated(QStringLiteral("A"), 1)};
        // The task is started but not yet awaited, so the status can be read mid-refresh: with
        // nothing to show, only the ring.
        auto first = news().refresh();
        QVERIFY(status.refreshing() && status.onlyRing());
        platform::waitForTask(first);
        QVERIFY(!status.refreshing() && !status.empty() && !status.onlyRing());
        // With stories shown, a pull refresh runs as the thin bar; QTRY_VERIFY keeps polling until
        // the pull ends.
        status.pullRefresh();
        QVERIFY(status.pulling() && status.refreshing() && !status.onlyRing());
        QTRY_VERIFY(!status.pulling());
        news().fetcher = slow;
    }

    // A swipe, an undo or a refresh that adds and drops stories changes rows one by one, so
    // that the list keeps its place; only a new order redraws the whole list.
    void storyRowsChangeOneByOne()
    {
        // Newest first: A at 1 minute, B at 2, C at 3.
        served = {dated(QStringLiteral("A"), 1), dated(QStringLiteral("B"), 2), dated(QStringLiteral("C"), 3)};
        platform::waitForTask(news().refresh());
        StoryListModel model;
        QCOMPARE(titles(model), (QStringList{"A", "B", "C"}));
        // The spies start after the first fill, so they count only what the swipe, the undo and
        // the two refreshes emit.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        // Row 1 is B; a right swipe in the news moves it to later, as the swipe table says.
        QVERIFY(model.swipe(1, true));
        QCOMPARE(titles(model), (QStringList{"A", "C"}));
        QCOMPARE(news().laterNewestFirst().front().title(), QStringLiteral("B"));
        // The undo puts B back between A and C and empties later; a second undo finds nothing left
        // to undo.
        QVERIFY(trellis::SolidSnackBar::instance().undo());
        QCOMPARE(titles(model), (QStringList{"A", "B", "C"}));
        QVERIFY(news().laterNewestFirst().empty());
        QVERIFY(!trellis::SolidSnackBar::instance().undo()); // once only

        // D is new and C is no longer served, while A and B keep their order. That is one insert
        // and one removal, added to the swipe's and the undo's, and no reset.
        served = {dated(QStringLiteral("D"), 0), dated(QStringLiteral("A"), 1), dated(QStringLiteral("B"), 2)};
        platform::waitForTask(news().refresh());
        QCOMPARE(titles(model), (QStringList{"D", "A", "B"}));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 2);  // B by the swipe, C by the feed
        QCOMPARE(inserted.size(), 2); // B by the undo, D by the feed

        // Only the order changes here: B, now newest, moves ahead of A, and the test expects
        // exactly one reset for it.
        served = {dated(QStringLiteral("B"), 0), dated(QStringLiteral("A"), 1)};
        platform::waitForTask(news().refresh());
        QCOMPARE(titles(model), (QStringList{"B", "A"}));
        QCOMPARE(resets.size(), 1);

        // Under Dismissed a left swipe leads nowhere and changes nothing.
        QVERIFY(model.swipe(0, false));
        // B was just swiped left into dismissed, so Dismissed shows it alone. From there no left
        // destination exists, and a right swipe sends B back to the news, leaving Dismissed empty.
        model.setPlace(StoryListModel::Dismissed);
        QCOMPARE(titles(model), QStringList{"B"});
        QVERIFY(!model.canSwipeLeft());
        QVERIFY(!model.swipe(0, false));
        QVERIFY(model.swipe(0, true));
        QCOMPARE(model.count(), 0);
    }

    // Each row holds the StoryPlace value of the place it is named after, with where a right and a
    // left swipe lead. For example, viewed goes right back to news (0) and left to dismissed (3).
    void swipesLeadWhereTheTableSays_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("right"); // destination, -1 for none
        QTest::addColumn<int>("left");
        QTest::newRow("news") << 0 << 1 << 3;
        QTest::newRow("later") << 1 << 2 << 3;
        QTest::newRow("viewed") << 2 << 0 << 3;
        QTest::newRow("dismissed") << 3 << 0 << -1;
    }
    void swipesLeadWhereTheTableSays()
    {
        QFETCH(int, place);
        QFETCH(int, right);
        QFETCH(int, left);
        // An empty optional from swipeDestination is mapped to -1 so that it compares with the
        // table.
        const auto r = swipeDestination(StoryPlace(place), true);
        const auto l = swipeDestination(StoryPlace(place), false);
        QCOMPARE(r ? int(*r) : -1, right);
        QCOMPARE(l ? int(*l) : -1, left);
    }

    void movesAreConfirmedInTheirOwnWords()
    {
        QCOMPARE(moveMessage(StoryPlace::later), QStringLiteral("Kept for later."));
        QCOMPARE(moveMessage(StoryPlace::viewed), QStringLiteral("Moved to Viewed."));
        QCOMPARE(moveMessage(StoryPlace::dismissed), QStringLiteral("Removed from the news."));
        QCOMPARE(moveMessage(StoryPlace::news), QStringLiteral("Back in the news."));
        // A swipe in the news uncovers Later's band to the right and Dismissed's to the left.
        StoryListModel model;
        // Bands and icons follow the place: in the news the right swipe shows later's "schedule"
        // icon, and in Dismissed it shows "restore", since there it leads back to the news.
        QCOMPARE(model.rightBand(), trellis::SolidColorRole::TertiaryContainer);
        QCOMPARE(model.leftInk(), trellis::SolidColorRole::ErrorContainerInk);
        QCOMPARE(model.rightIcon(), QStringLiteral("schedule"));
        model.setPlace(StoryListModel::Dismissed);
        QVERIFY(!model.canSwipeLeft());
        QCOMPARE(model.rightIcon(), QStringLiteral("restore"));
    }

    void metaLineLeavesOutWhatIsMissing()
    {
        const auto now = time_point_cast<microseconds>(system_clock::now());
        const auto hourAgo = now - hours(3);
        // U+2068 and U+2069 are the Unicode first-strong isolate and pop-directional-isolate
        // marks, so the source is expected to be wrapped in a direction run of its own.
        const QString isolated = QChar(0x2068) + QStringLiteral("BBC") + QChar(0x2069);
        QCOMPARE(storyMeta(Story(QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("BBC")), now), isolated);
        // With no source only the age appears, without a separator; with both, the age follows " ·
        // ".
        QCOMPARE(storyMeta(Story(QStringLiteral("t"), QStringLiteral("l"), QString(), {}, hourAgo), now),
                 QStringLiteral("3h"));
        QCOMPARE(storyMeta(Story(QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("BBC"), {}, hourAgo), now),
                 isolated + QStringLiteral(" · 3h"));
        // storyAge keeps the leading separator even on its own, and is empty when the story has no
        // date.
        QCOMPARE(storyAge(Story(QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("BBC"), {}, hourAgo), now),
                 QStringLiteral(" · 3h"));
        QCOMPARE(storyAge(Story(QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("BBC")), now), QString());
    }

    // A feed title that ends in Arabic must not pull the age into its right-to-left run:
    // laid out, every character of the source stands left of the age's "3".
    void mixedDirectionSourceKeepsTheAgeAfterIt()
    {
        const auto now = time_point_cast<microseconds>(system_clock::now());
        const Story story(QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("Κόσμος · 世界 · العالم"), {},
                          now - hours(3));
        const QString line = storyMeta(story, now);
        // One very wide line keeps everything from wrapping, so every cursor position is on the
        // same line and the x values compare directly.
        QTextLayout layout(line);
        layout.beginLayout();
        QTextLine text = layout.createLine();
        text.setLineWidth(10000);
        layout.endLayout();
        // The last '3' is the age's. Every index before the closing isolate belongs to the source,
        // and each must sit at or left of it.
        const int three = int(line.lastIndexOf(QLatin1Char('3')));
        const qreal threeAt = text.cursorToX(three);
        for (int i = 0; i < line.indexOf(QChar(0x2069)); ++i)
            QVERIFY2(text.cursorToX(i) <= threeAt, qPrintable(QStringLiteral("character %1").arg(i)));
        // The position after the '3' lies to its right, so the age itself reads left to right.
        QVERIFY(text.cursorToX(three + 1) > threeAt);
    }

    void onlyWebPagesGoToTheBrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://example.org/a?b=c" << true;
        QTest::newRow("http upper case") << "HTTP://example.org/" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("custom scheme") << "steam://run/1" << false;
        QTest::newRow("relative") << "/news/1" << false;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("not an address") << "http://exa mple.org/" << false;
        QTest::newRow("empty") << "" << false;
    }
    void onlyWebPagesGoToTheBrowser()
    {
        QFETCH(QString, link);
        QFETCH(bool, openable);
        // openLink is called only for refused links, so the test never starts a browser; each of
        // those must be refused there as well.
        QCOMPARE(isOpenableLink(link), openable);
        if (!openable)
            QVERIFY(!openLink(link));
    }

    void feedErrorsAreCounted()
    {
        // One feed is spelled out as a word, more are given as a numeral.
        QCOMPARE(NewsStatus::feedErrorsTitle(1), QStringLiteral("One feed could not be read."));
        QCOMPARE(NewsStatus::feedErrorsTitle(3), QStringLiteral("3 feeds could not be read."));
        // The tooltip is markdown: a bold heading, a blank line, then the message with each
        // punctuation mark backslash-escaped, so "site." becomes "site\.".
        QCOMPARE(FeedListModel::errorTooltip(QStringLiteral("Could not reach the site.")),
                 QStringLiteral("**Could Not Read**\n\nCould not reach the site\\."));
        // A sentence quoting an address cannot name a picture for the tooltip to fetch.
        QCOMPARE(FeedListModel::errorTooltip(QStringLiteral("![x](http://t/p) <img src=x>")),
                 QStringLiteral("**Could Not Read**\n\n\\!\\[x\\]\\(http\\:\\/\\/t\\/p\\) \\<img src\\=x\\>"));
    }

    void foundFeedSubtitle_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<qlonglong>("subscribers"); // -1: not known
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("one follower") << "Space news" << 1LL << "1 follower · Space news";
        QTest::newRow("many") << "Space news" << 250LL << "250 followers · Space news";
        QTest::newRow("count unknown") << "Space news" << -1LL << "Space news";
        QTest::newRow("no description") << "" << -1LL << "https://example.org/feed";
    }
    void foundFeedSubtitle()
    {
        QFETCH(QString, description);
        QFETCH(qlonglong, subscribers);
        QFETCH(QString, subtitle);
        // -1 in the table becomes an empty optional, an unknown count. Then the description stands
        // alone, and with no description either the feed's address is the subtitle.
        const FoundFeed found(QStringLiteral("https://example.org/feed"), QStringLiteral("T"), description,
                              subscribers < 0 ? std::nullopt : std::optional<long long>(subscribers));
        QCOMPARE(FindFeedsModel::subtitle(found), subtitle);
    }

    void importIsReportedInNumbers()
    {
        // The number added is always given; the "already listed" clause appears only when its
        // count is nonzero, with was or were to match.
        QCOMPARE(importSummary(1, 0), QStringLiteral("Added 1 feed."));
        QCOMPARE(importSummary(0, 3), QStringLiteral("Added 0 feeds; 3 were already listed."));
        QCOMPARE(importSummary(2, 1), QStringLiteral("Added 2 feeds; 1 was already listed."));
    }

    void aboutTextLosesItsIndentation()
    {
        // Each line loses its leading spaces whatever their width, and the blank lines around the
        // text go, while the inner blank line stays.
        QCOMPARE(Home::aboutMarkdown(QStringLiteral("\n    First line\n      goes on.\n\n    **Bold**\n  ")),
                 QStringLiteral("First line\ngoes on.\n\n**Bold**"));
        QCOMPARE(Home::aboutName(), QStringLiteral("Tidings\nPrivacy-First News Feeds"));
        QCOMPARE(Home::menuItems().size(), size_t(5));
    }

    void picturesFillTheirBoxWithRoundedCorners()
    {
        // Covering 112 by 84 from 400 by 100 scales by 84/100 = 0.84 to 336 by 84 and crops the
        // sides. Fitting instead would scale by 0.28 to 112 by 28, leaving row 1 empty, which the
        // check at (56, 1) rules out.
        QImage wide(400, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        const QImage out = StoryPictures::fill(wide, QSize(112, 84), 8);
        QCOMPARE(out.size(), QSize(112, 84));
        QCOMPARE(qAlpha(out.pixel(0, 0)), 0);              // a rounded corner
        QCOMPARE(out.pixelColor(56, 42), QColor(Qt::red)); // filled, not letterboxed
        QCOMPARE(out.pixelColor(56, 1), QColor(Qt::red));
        // A null picture gives a null result rather than a blank box.
        QVERIFY(StoryPictures::fill(QImage(), QSize(112, 84), 8).isNull());
        QCOMPARE(StoryListModel::pictureSource(std::nullopt), QString());
        QCOMPARE(StoryListModel::pictureSource(QStringLiteral("https://e.org/a b.png?x=1")),
                 QStringLiteral("image://story/https%3A%2F%2Fe.org%2Fa%20b.png%3Fx%3D1"));
    }

    // A picture shown once is shown again by the next run of the app, with its server gone.
    void picturesSurviveARestartOffline()
    {
        QTemporaryDir cache;
        auto server = std::make_unique<platform::testing::TestHttpServer>();
        server->route("/p.png", {200, pictureBytes(Qt::red), {{"Content-Type", "image/png"}}});
        const QUrl url = server->url(QStringLiteral("/p.png"));
        {
            // A 1 MiB cap. The block ends before the restart, so this StoryPictures is destroyed
            // as when the app quits.
            StoryPictures pictures(cache.path(), 1 << 20);
            const QImage first = pictureFrom(pictures, url);
            QCOMPARE(first.size(), QSize(112, 84));
            QCOMPARE(first.pixelColor(56, 42), QColor(Qt::red));
        }
        QTRY_COMPARE(pngFiles(cache.path()).size(), 1); // kept on disk off the event thread
        // With the server gone, the restarted cache can only answer from disk.
        server.reset();
        StoryPictures restarted(cache.path(), 1 << 20);
        QCOMPARE(pictureFrom(restarted, url).pixelColor(56, 42), QColor(Qt::red));
    }

    // A damaged file in the cache is dropped and the picture fetched again.
    void aDamagedCachedPictureIsFetchedAgain()
    {
        QTemporaryDir cache;
        platform::testing::TestHttpServer server;
        server.route("/p.png", {200, pictureBytes(Qt::blue), {{"Content-Type", "image/png"}}});
        const QUrl url = server.url(QStringLiteral("/p.png"));
        {
            StoryPictures pictures(cache.path(), 1 << 20);
            QVERIFY(!pictureFrom(pictures, url).isNull());
        }
        QTRY_COMPARE(pngFiles(cache.path()).size(), 1);
        const QString file = cache.filePath(pngFiles(cache.path()).constFirst());
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file keeps the PNG signature, so it still looks like a PNG from its header while its
        // data is torn.
        damaged.write("\x89PNG\r\n\x1a\n torn");
        damaged.close();
        StoryPictures restarted(cache.path(), 1 << 20);
        QCOMPARE(pictureFrom(restarted, url).pixelColor(56, 42), QColor(Qt::blue));
        // Two requests: the first fill, and the fetch again after the damaged file was dropped.
        QCOMPARE(server.received().size(), 2);
        QTRY_VERIFY(!QImage(file).isNull()); // written anew
    }

    // What cannot be a thumbnail fails at once, and nothing of it is kept.
    void badPicturesFailWithoutStalling_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not a picture") << QByteArray("/junk") << 200 << QByteArray("<html>no picture here</html>");
        QTest::newRow("torn PNG") << QByteArray("/torn") << 200 << pictureBytes(Qt::red).left(60);
        // A few hundred bytes that claim 100,000 by 100,000 pixels (40 GB to decode).
        QTest::newRow("vast") << QByteArray("/vast") << 200 << vastPng();
        // Filler 4096 bytes beyond maxDownloadBytes, so the download exceeds its limit.
        QTest::newRow("too long") << QByteArray("/long") << 200
                                  << QByteArray(int(StoryPictures::maxDownloadBytes) + 4096, 'x');
        // The body is a valid picture, but the 404 status must still make it fail.
        QTest::newRow("not found") << QByteArray("/gone") << 404 << pictureBytes(Qt::red);
    }
    void badPicturesFailWithoutStalling()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QTemporaryDir cache;
        platform::testing::TestHttpServer server;
        server.route(path, {status, body, {{"Content-Type", "image/png"}}});
        StoryPictures pictures(cache.path(), 1 << 20);
        QString error;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(pictureFrom(pictures, server.url(QString::fromLatin1(path)), &error).isNull());
        QCOMPARE(error, QStringLiteral("The picture could not be loaded."));
        // pictureFrom waits up to 15 s, so this 10 s bound catches a response that hangs instead
        // of failing.
        QVERIFY(timer.elapsed() < 10000);
        // No failed download may leave a file in the cache.
        QVERIFY(pngFiles(cache.path()).isEmpty());
        // Nor does a feed name a file on this machine for the tile.
        QVERIFY(pictureFrom(pictures, QUrl::fromLocalFile(QFINDTESTDATA("view_models_test.cpp"))).isNull());
    }

    // The disk cache stays under its cap, letting the pictures not shown for longest go.
    void theDiskCacheKeepsToItsCap()
    {
        QTemporaryDir cache;
        platform::testing::TestHttpServer server;
        // 100 KiB is 102,400 bytes; six noise pictures of about 37 kB each come to over 200 kB, so
        // some must be evicted.
        const qint64 cap = 100 * 1024;
        StoryPictures pictures(cache.path(), cap);
        for (int i = 0; i < 6; ++i) {
            const QByteArray path = "/noise" + QByteArray::number(i);
            server.route(path, {200, noiseBytes(i), {{"Content-Type", "image/png"}}});
            QVERIFY(!pictureFrom(pictures, server.url(QString::fromLatin1(path))).isNull());
        }
        // Polled, since the files are written off the event thread.
        QTRY_VERIFY(folderBytes(cache.path()) <= cap);
        // Offline, the latest is still there and the first has gone.
        for (int i = 0; i < 6; ++i)
            server.route("/noise" + QByteArray::number(i), {404, {}, {}});
        // Every route now answers 404, so the restarted cache shows only what the disk kept. The
        // last fetched, noise5, is kept, and the first, noise0, was evicted.
        StoryPictures restarted(cache.path(), cap);
        QVERIFY(!pictureFrom(restarted, server.url(QStringLiteral("/noise5"))).isNull());
        QVERIFY(pictureFrom(restarted, server.url(QStringLiteral("/noise0"))).isNull());
    }
};

int main(int argc, char **argv)
{
    // A QGuiApplication rather than a core one, because QTextLayout needs the GUI's fonts to lay
    // out text.
    QGuiApplication app(argc, argv);
    ViewModelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "view_models_test.moc"

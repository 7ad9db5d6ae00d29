// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real window on its real QML (offscreen) over feeds served on loopback.
#include "ui_fixture.h"

#include "tidings/home.h"
#include "tidings/translations.h"
#include "trellis/src/widgets/scaffold_model.h"
#include "tidings/services/news.h"
#include "tidings/screens/feed_list_model.h"
#include "tidings/widgets/story_list_model.h"

#include "platform/wait.h"

#include "platform/preference_store.h"
#include "trellis/src/services/theme_notifier.h"
#include "trellis/src/services/window_size.h"
#include "trellis/src/widgets/snack_bar.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <cmath>

using namespace tidings;
using namespace tidings::testing;

namespace {
// Returns an empty string for a null item, so a lookup that finds nothing fails the comparison it
// feeds instead of crashing the test.
QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

// Sends the text one key at a time, in order, as a press and release on the window. Each character
// goes as its Latin-1 byte, so it reaches whichever item has the keyboard focus at the time.
void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, char(c.toLatin1()));
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel in the 0 to 1 range is linearised, then weighted. Green
    // counts most and blue least, matching how bright each looks.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Lighter over darker, each plus 0.05, so the result is never below 1 and the order of the
    // arguments does not matter. For example, white against black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The row, button or field that has the keyboard: its own object name or that of the
// nearest named item above it.
QString focusName(QQuickWindow *window)
{
    // Walks up from the item that has the active focus through its parents. An empty string means
    // either nothing has focus or no item on the way up has an object name.
    for (QQuickItem *i = window->activeFocusItem(); i; i = i->parentItem())
        if (!i->objectName().isEmpty())
            return i->objectName();
    return {};
}

} // namespace

// The test slots run in the order they are declared, and they share one window, one loopback
// server and one set of lists. Each test that moves stories or feeds puts them back before it
// ends, so later tests can count on the same starting state.
class UiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<UiFixture> f;
    // Registered as the handler for http and https links, so QDesktopServices::openUrl records the
    // link here rather than starting a browser.
    BrowserStandIn browser;

    // Rows are named by their index in the view. A row that the view has not created, for example
    // one scrolled far away, is not found.
    QQuickItem *story(int row) const { return f->item(QStringLiteral("story_%1").arg(row)); }
    QString storyTitle(int row) const
    {
        QQuickItem *s = story(row);
        return s ? s->property("title").toString() : QString();
    }
    // Follows the chain from the body loader, to its current screen, to that screen's list, to the
    // list's story model. Any missing link gives null, which lets the QTRY checks poll it while a
    // destination is still loading.
    StoryListModel *listModel() const
    {
        QQuickItem *body = f->item(QStringLiteral("body"));
        auto *screen = body ? body->property("item").value<QObject *>() : nullptr;
        auto *list = screen ? screen->property("list").value<QObject *>() : nullptr;
        return list ? list->property("storyModel").value<StoryListModel *>() : nullptr;
    }

    // With TIDINGS_UI_SHOTS set to a folder, the window as the tests left it, for a person to look at.
    void shot(const QString &name) const
    {
        // With the variable unset or empty, nothing is grabbed, so ordinary runs write no files.
        const QString folder = qEnvironmentVariable("TIDINGS_UI_SHOTS");
        if (!folder.isEmpty())
            f->window()->grabWindow().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The bar fades in; a click lands once it is there.
    void clickSnackAction()
    {
        // Waits for the bar to be fully opaque before looking up and clicking the action.
        QTRY_COMPARE(f->item(QStringLiteral("snackBar"))->opacity(), 1.0);
        f->click(f->item(QStringLiteral("snackAction")));
    }

private Q_SLOTS:
    // The fixture is made here, before any test touches the preference store, so the app reads and
    // writes its preferences in the fixture's own temporary folder.
    void initTestCase()
    {
        f = std::make_unique<UiFixture>();
        // The slot is named as a string and must match BrowserStandIn::open. Both schemes are
        // covered because the stories and the loopback server use both.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        f->start();
        // A failing check inside start() marks the test failed without throwing. Returning here
        // keeps the code from resizing a window that may not exist.
        if (QTest::currentTestFailed())
            return;
        // 900 pixels is wide enough for the navigation rail. The narrow-window test shows the
        // layout switching to the bottom bar below 600.
        f->window()->resize(900, 700);
        QVERIFY(f->waitForItem(QStringLiteral("story_0")));
    }
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        f.reset();
    }
    void init()
    {
        // Every test starts on News, destination 0, with its first row created and its model
        // reporting the News place.
        f->selectDestination(0);
        QVERIFY(f->waitForItem(QStringLiteral("story_0")));
        QTRY_VERIFY(listModel() && listModel()->place() == StoryListModel::News);
        // A story put back at the top sits above the view until the list is scrolled; the
        // screen is kept between tests, so the row the keys act on is chosen afresh.
        QObject *list = f->item(QStringLiteral("newsScreen"))->property("list").value<QObject *>();
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        // -1 means no row is current, so the first j press in a test lands on row 0.
        list->setProperty("currentIndex", -1);
    }

    void opensOnNewsWithLoopbackStories()
    {
        // The window's list shows exactly the News place of the news service, in the same order.
        QCOMPARE(listModel()->place(), StoryListModel::News);
        QCOMPARE(listModel()->count(), int(news().newsStories().size()));
        QCOMPARE(storyTitle(0), news().newsStories().front().title());
        // One feed of three answers 500: the note says so above the stories.
        QTRY_VERIFY(f->item(QStringLiteral("feedErrorsNote"))->isVisible());
        QCOMPARE(f->item(QStringLiteral("feedErrorsNote"))->property("title").toString(),
                 QStringLiteral("One feed could not be read."));
        // "Feeds says why.": a click on the note goes there.
        f->click(f->item(QStringLiteral("feedErrorsNote")));
        // The find field exists only on Feeds, so seeing it proves that the click on the note
        // navigated there.
        QVERIFY(f->waitForItem(QStringLiteral("findField")));
        f->selectDestination(0);
        QVERIFY(f->waitForItem(QStringLiteral("story_0")));
    }

    // The loopback feeds give each feed's second story a picture only when the fixture's rss() was
    // given one. Here the harbour feed has a picture and the valley feed does not.
    void picturesShowAndMissingOnesLeaveNoGap()
    {
        QQuickItem *list = f->item(QStringLiteral("newsScreen"))->property("list").value<QQuickItem *>();
        QQuickItem *shown = nullptr;
        QQuickItem *missing = nullptr;
        for (int row = 0; row < listModel()->count(); ++row) {
            const QString link = listModel()->linkAt(row);
            // Scrolls each row into view in turn. Only rows near the view have delegates, and
            // story() must find them. The 1 is the Contain mode named next to it.
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* Contain */));
            if (link == QStringLiteral("https://example.org/harbour/2"))
                shown = story(row);
            if (link == QStringLiteral("https://example.org/valley/2"))
                missing = story(row);
        }
        // Both rows must have been created during the scroll, or the picture checks below would
        // dereference null.
        QVERIFY(shown && missing);
        QQuickItem *picture = shown->findChild<QQuickItem *>(QStringLiteral("picture"));
        // The picture must actually load (status 1, Ready) before its size is checked. An image
        // still loading could report another size.
        QTRY_COMPARE(picture->property("status").toInt(), 1 /* Image.Ready */);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->size(), QSizeF(112, 84));
        QQuickItem *none = missing->findChild<QQuickItem *>(QStringLiteral("picture"));
        // The story without a picture ends in status 3, Error, and its image is hidden, so it
        // takes no room in the row.
        QTRY_COMPARE(none->property("status").toInt(), 3 /* Image.Error */);
        QVERIFY(!none->isVisible());
        // Without a picture the text takes the whole width.
        QQuickItem *title = missing->findChild<QQuickItem *>(QStringLiteral("title"));
        // The margin of 100 is under the 112-pixel picture width: the title without a picture must
        // have gained at least most of the width the picture would take.
        QVERIFY(title->width() > shown->findChild<QQuickItem *>(QStringLiteral("title"))->width() + 100);
        // Puts the list back at the top, because the screen and its scroll position carry over
        // into the next test.
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    }

    void pullRefreshesWithTheThinBarAbove()
    {
        QQuickItem *list = f->item(QStringLiteral("newsScreen"))->property("list").value<QQuickItem *>();
        // For this test the valley feed gets a different route. The route with a plain 200 set at
        // the end restores it for the later tests.
        f->server().route("/valley.xml", {200,
                                          UiFixture::rss(QStringLiteral("Valley Notes"), QStringLiteral("valley"), 2),
                                          {{"Content-Type", "application/xml"}},
                                          800});
        // Starts the pull 40 pixels below the top of the list and halfway across, so the press
        // lands on a story rather than the app bar.
        const QPointF top = list->mapToScene(QPointF(list->width() / 2, 40));
        QTest::mousePress(f->window(), Qt::LeftButton, {}, top.toPoint());
        // Twenty moves of 10 pixels each, 15 ms apart, drag the list down by 200 pixels in all, at
        // the pace of a hand.
        for (int i = 1; i <= 20; ++i)
            QTest::mouseMove(f->window(), (top + QPointF(0, i * 10)).toPoint(), 15);
        QTest::mouseRelease(f->window(), Qt::LeftButton, {}, (top + QPointF(0, 200)).toPoint(), 15);
        QTRY_VERIFY(news().refreshing());
        QVERIFY(f->item(QStringLiteral("pullIndicator"))->isVisible());
        QVERIFY(f->item(QStringLiteral("refreshBar"))->isVisible());
        // Only the thin bar and the pull indicator show during a refresh with stories already
        // listed. The ring that stands in for an empty list stays hidden.
        QVERIFY(!f->item(QStringLiteral("firstRefreshRing"))->isVisible()); // stories stay in view
        // The longer timeout gives the slowed valley feed time to answer before the refresh counts
        // as finished.
        QTRY_VERIFY_WITH_TIMEOUT(!news().refreshing(), 5000);
        QTRY_VERIFY(!f->item(QStringLiteral("pullIndicator"))->isVisible());
        QVERIFY(!f->item(QStringLiteral("refreshBar"))->isVisible());
        f->server().route("/valley.xml", 200,
                          UiFixture::rss(QStringLiteral("Valley Notes"), QStringLiteral("valley"), 2));
    }

    void swipeRightKeepsForLaterAndUndoBringsItBack()
    {
        const QString title = storyTitle(0);
        const int before = listModel()->count();
        // 60% of the 900-pixel window is 540 pixels, well past any threshold, so a rightward drag
        // always completes the keep-for-later swipe.
        f->drag(story(0), f->window()->width() * 0.6);
        QTRY_COMPARE(listModel()->count(), before - 1);
        // The newest-first Later list has the moved story at its front.
        QCOMPARE(news().laterNewestFirst().front().title(), title);
        QVERIFY(trellis::SolidSnackBar::instance().shown());
        QCOMPARE(text(f->item(QStringLiteral("snackText"))), QStringLiteral("Kept for later."));
        QTRY_COMPARE(f->item(QStringLiteral("snackBar"))->opacity(), 1.0);
        shot(QStringLiteral("news-kept"));
        QCOMPARE(text(f->item(QStringLiteral("snackAction"))), QStringLiteral("Undo"));

        // Undo restores the same story to the top of the News and removes it from Later. It also
        // closes the bar, which is why shown() is false afterwards.
        clickSnackAction();
        QTRY_COMPARE(listModel()->count(), before);
        QTRY_COMPARE(storyTitle(0), title);
        QVERIFY(news().laterNewestFirst().empty());
        QVERIFY(!trellis::SolidSnackBar::instance().shown());
    }

    void swipeLeftDismissesAndCtrlZUndoes()
    {
        const QString link = listModel()->linkAt(0);
        const int before = listModel()->count();
        // A leftward drag of 540 pixels dismisses the story instead of keeping it.
        f->drag(story(0), -f->window()->width() * 0.6);
        QTRY_COMPARE(listModel()->count(), before - 1);
        QCOMPARE(text(f->item(QStringLiteral("snackText"))), QStringLiteral("Removed from the news."));
        // Ctrl+Z acts on the message that is showing, so it undoes this dismissal without touching
        // the bar.
        QTest::keyClick(f->window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(listModel()->count(), before);
        QCOMPARE(listModel()->linkAt(0), link);
    }

    void tapOpensInBrowserAndMovesToViewed()
    {
        browser.opened.clear();
        const QString link = listModel()->linkAt(0);
        const int before = listModel()->count();
        f->click(story(0));
        QTRY_COMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.front().toString(), link);
        QTRY_COMPARE(listModel()->count(), before - 1);
        QCOMPARE(news().viewedNewestFirst().front().link(), link);

        // Under Viewed a tap only opens; a swipe right puts the story back in the news.
        f->selectDestination(2);
        QTRY_COMPARE(listModel() ? int(listModel()->place()) : -1, int(StoryListModel::Viewed));
        QVERIFY(f->waitForItem(QStringLiteral("story_0")));
        f->click(story(0));
        QTRY_COMPARE(browser.opened.size(), 2);
        // Opening from Viewed leaves the story where it is, so the Viewed list still holds exactly
        // one story.
        QCOMPARE(news().viewedNewestFirst().size(), size_t(1));
        f->drag(story(0), f->window()->width() * 0.6);
        QTRY_VERIFY(news().viewedNewestFirst().empty());
        QCOMPARE(text(f->item(QStringLiteral("snackText"))), QStringLiteral("Back in the news."));
    }

    void linkThatIsNotAWebPageShowsTheDialogAndStays()
    {
        browser.opened.clear();
        const auto &stories = news().newsStories();
        // Finds the fixture's story whose link uses the javascript: scheme.
        const auto odd = std::find_if(stories.begin(), stories.end(), [](const Story &s) {
            return s.link().startsWith(QStringLiteral("javascript:"));
        });
        QVERIFY(odd != stories.end());
        // The row index is taken from the service's list. The next check confirms that the model's
        // row at that index holds the same link.
        const int row = int(odd - stories.begin());
        QVERIFY(listModel()->linkAt(row).startsWith(QStringLiteral("javascript:")));
        const int before = listModel()->count();
        // open() reports false for a link that is not a web page. The story is not moved and
        // nothing reaches the browser.
        QVERIFY(!listModel()->open(row));
        auto *dialog = f->item(QStringLiteral("newsScreen"))->findChild<QObject *>(QStringLiteral("openFailedDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("visible").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Could Not Open the Story"));
        QCOMPARE(dialog->property("link").toString(), QStringLiteral("javascript:alert(1)"));
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(listModel()->count(), before);
        // The dialog is closed through its QML method, and the test waits until it is hidden, so
        // it does not cover the window in later tests.
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog->property("visible").toBool());
    }

    void dismissedOffersOnlyTheRightSwipe()
    {
        const QString link = listModel()->linkAt(0);
        // swipe(row, false) dismisses, the same as a leftward drag. Later tests use true to keep a
        // story for later.
        QVERIFY(listModel()->swipe(0, false));
        // Destination 3 is Dismissed. It now holds the story just dismissed.
        f->selectDestination(3);
        QTRY_COMPARE(listModel() ? int(listModel()->place()) : -1, int(StoryListModel::Dismissed));
        QVERIFY(f->waitForItem(QStringLiteral("story_0")));
        QVERIFY(!listModel()->canSwipeLeft());
        // The row's swipe has nothing under its right property, so a leftward drag has nothing to
        // reveal.
        QVERIFY(!story(0)->property("swipe").value<QObject *>()->property("right").value<QObject *>());

        const int dismissed = listModel()->count();
        f->drag(story(0), -f->window()->width() * 0.6);
        // The left drag is let go without effect. The swipe position settles back at 0 and the
        // count stays the same.
        QTRY_COMPARE(story(0)->property("swipe").value<QObject *>()->property("position").toReal(), 0.0);
        QCOMPARE(listModel()->count(), dismissed);
        f->drag(story(0), f->window()->width() * 0.6);
        QTRY_COMPARE(listModel()->count(), dismissed - 1);
        QCOMPARE(text(f->item(QStringLiteral("snackText"))), QStringLiteral("Back in the news."));
        // The restored story is usually at the top of the News. The any_of also accepts it
        // anywhere in that list.
        QVERIFY(news().newsStories().front().link() == link
                || std::any_of(news().newsStories().begin(), news().newsStories().end(),
                               [&](const Story &s) { return s.link() == link; }));
        // With its one story moved back, Dismissed is empty and shows the explanatory text instead
        // of rows.
        QTRY_VERIFY(f->item(QStringLiteral("emptyText"))->isVisible());
        shot(QStringLiteral("dismissed-empty"));
        QCOMPARE(text(f->item(QStringLiteral("emptyText"))),
                 QStringLiteral("Nothing dismissed. Swipe a story left in the News to dismiss it, and it is "
                                "listed here until its feed drops it."));
    }

    void keyboardMovesThroughAndActsOnStories()
    {
        // The list has the keyboard as soon as its screen shows.
        QQuickItem *list = f->item(QStringLiteral("newsScreen"))->property("list").value<QQuickItem *>();
        QTRY_VERIFY(list->hasActiveFocus());
        // Starting from no current row, set by init, the first j selects row 0 and the second
        // selects row 1.
        QTest::keyClick(f->window(), Qt::Key_J);
        QTest::keyClick(f->window(), Qt::Key_J);
        QCOMPARE(list->property("currentIndex").toInt(), 1);
        QTest::keyClick(f->window(), Qt::Key_K);
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        const QString link = listModel()->linkAt(0);
        // L keeps the current row for later. It is row 0, whose link was read just before.
        QTest::keyClick(f->window(), Qt::Key_L);
        QTRY_COMPARE(news().laterNewestFirst().size(), size_t(1));
        QCOMPARE(news().laterNewestFirst().front().link(), link);
        QTest::keyClick(f->window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(news().laterNewestFirst().empty());

        const int dismissed = int(news().dismissedStories().size());
        // Delete dismisses the current row. Only the number of dismissed stories is compared, so
        // earlier dismissals left in that list do not matter.
        QTest::keyClick(f->window(), Qt::Key_Delete);
        QTRY_COMPARE(int(news().dismissedStories().size()), dismissed + 1);
        QTest::keyClick(f->window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(int(news().dismissedStories().size()), dismissed);

        browser.opened.clear();
        // The undo may have restored the row elsewhere in the view, so row 0 is made current again
        // before Return opens it.
        list->setProperty("currentIndex", 0);
        const QString first = listModel()->linkAt(0);
        QTest::keyClick(f->window(), Qt::Key_Return);
        QTRY_COMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.front().toString(), first);
        QTRY_COMPARE(news().viewedNewestFirst().front().link(), first);
    }

    void feedsFindAddAndRemoveWithUndo()
    {
        // Ctrl+F goes to Feeds with the find field ready for typing.
        QTest::keyClick(f->window(), Qt::Key_F, Qt::ControlModifier);
        // Ctrl+F switches to Feeds and puts the keyboard in the find field without a click.
        QVERIFY(f->waitForItem(QStringLiteral("findField")));
        QTRY_VERIFY(f->item(QStringLiteral("findField"))->hasActiveFocus());
        // feed_2 is the third listed feed. Its row is created once the list has loaded, and so are
        // the rows above it.
        QTRY_VERIFY(f->item(QStringLiteral("feed_2")));
        // The feed that failed carries the error icon with its reason.
        QQuickItem *errorIcon = f->item(QStringLiteral("errorIcon"));
        QVERIFY(errorIcon);
        auto *tip = errorIcon->findChild<QObject *>(QStringLiteral("tooltip"));
        // Tooltips hold Markdown: a bold heading, a blank line, then the reason.
        QVERIFY(tip && tip->property("text").toString().startsWith(QStringLiteral("**Could Not Read**\n\n")));

        // Only spaces: told what to enter, nothing searched.
        QQuickItem *field = f->item(QStringLiteral("findField"));
        field->forceActiveFocus();
        // Three spaces count as empty input. The button shows a message instead of starting a
        // search.
        typeText(f->window(), QStringLiteral("   "));
        f->click(f->item(QStringLiteral("findButton")));
        QCOMPARE(text(f->item(QStringLiteral("findError"))),
                 QStringLiteral("Enter a feed or site address, or words to search for."));

        field->forceActiveFocus();
        // Select-all makes the typed address replace the spaces still in the field.
        QTest::keySequence(f->window(), QKeySequence::SelectAll);
        typeText(f->window(), f->server().url(QStringLiteral("/extra.xml")).toString());
        QTest::keyClick(f->window(), Qt::Key_Return);
        // Entering a feed's own address gives one found row, found_0, with its add button.
        QVERIFY(f->waitForItem(QStringLiteral("found_0")));
        QQuickItem *add = f->item(QStringLiteral("addButton"));
        QVERIFY(add && add->isVisible());
        f->click(add);
        QTRY_VERIFY(f->item(QStringLiteral("addedMark")) && f->item(QStringLiteral("addedMark"))->isVisible());
        QCOMPARE(text(f->item(QStringLiteral("snackText"))), QStringLiteral("Added Extra Feed."));
        shot(QStringLiteral("feeds-added"));
        // An added feed goes to the end of the stored list.
        QCOMPARE(feedList().items().back().title(), QStringLiteral("Extra Feed"));

        // Remove the first feed, then Undo puts it back at the top.
        const Feed first = feedList().items().front();
        const int count = feedList().size();
        QTRY_VERIFY(f->item(QStringLiteral("feed_0")));
        // Each listed feed, and possibly other rows, has a button with this same name. The loop
        // below keeps the one whose nearest feed_ row above it is feed_0.
        auto removes = f->items(QStringLiteral("removeButton"));
        QVERIFY(!removes.isEmpty());
        QQuickItem *firstRemove = nullptr;
        for (QQuickItem *r : removes) {
            QQuickItem *row = r;
            // Climbs from the button to the first item named feed_something. If there is none, row
            // ends up null and the button is skipped.
            while (row && !row->objectName().startsWith(QStringLiteral("feed_")))
                row = row->parentItem();
            if (row && row->objectName() == QStringLiteral("feed_0"))
                firstRemove = r;
        }
        QVERIFY(firstRemove);
        f->click(firstRemove);
        QTRY_COMPARE(feedList().size(), count - 1);
        QTRY_COMPARE(text(f->item(QStringLiteral("snackText"))),
                     QStringLiteral("Removed ") + first.title() + QStringLiteral("."));
        // Undo puts the removed feed back in its old place, at the top, not at the end where
        // adding puts it.
        clickSnackAction();
        QTRY_COMPARE(feedList().size(), count);
        QCOMPARE(feedList().items().front().url(), first.url());
    }

    void refreshKeysReadTheFeedsAgain_data()
    {
        // Each key is stored as an int with its modifiers, and both are cast back to Qt types when
        // the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier);
    }
    void refreshKeysReadTheFeedsAgain()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // Any refresh still running must finish first. Otherwise the key could be absorbed by it
        // and send no new requests.
        QTRY_VERIFY(!news().refreshing());
        const auto served = f->server().received().size();
        QTest::keyClick(f->window(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The server's count of received requests grows by at least one per feed. Earlier tests
        // may have added feeds, so it is checked with at least, not exactly.
        QTRY_VERIFY(f->server().received().size() >= served + 3); // every feed read again
        QTRY_VERIFY(!news().refreshing());
    }

    // Tab goes round the whole window, app bar, rail, stories and status bar, and back to the
    // stories, which still take j and k; the arrows move within the rail, Ctrl+1 to Ctrl+5
    // go straight to a destination; the focus ring shows, in a colour that stands out.
    void tabReachesEveryPartOfTheWindowAndComesBack()
    {
        QQuickItem *list = f->item(QStringLiteral("newsScreen"))->property("list").value<QQuickItem *>();
        QTRY_VERIFY(list->hasActiveFocus());
        QStringList visited;
        // The visited check lets the first press happen even though the list starts with focus.
        // The loop then stops once focus is back on the list, after at most 12 presses.
        for (int i = 0; i < 12 && (visited.isEmpty() || !list->hasActiveFocus()); ++i) {
            QTest::keyClick(f->window(), Qt::Key_Tab);
            visited << focusName(f->window());
        }
        // On failure the message lists every name that focus passed through, in order.
        QVERIFY2(list->hasActiveFocus(), qPrintable(visited.join(QLatin1Char(' '))));
        for (const char *stop : {"theme_toggle", "action_0", "about", "rail_0", "loginStatusItem"})
            QVERIFY2(visited.contains(stop),
                     qPrintable(stop + QStringLiteral(" not in ") + visited.join(QLatin1Char(' '))));
        QTest::keyClick(f->window(), Qt::Key_J);
        // Tabbing around left the current row untouched at -1 from init, so j now selects row 0.
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        // The row the keys act on wears the ring, in the primary colour.
        QQuickItem *ring = story(0)->findChild<QQuickItem *>(QStringLiteral("focusRing"));
        QVERIFY(ring && ring->isVisible());
        // The ring's border colour must reach a contrast ratio of at least 3 against the window's
        // background colour.
        const QColor ringColour = ring->property("border").value<QObject *>()->property("color").value<QColor>();
        QVERIFY(contrast(ringColour, f->window()->color()) >= 3.0);

        // Shift+Tab back to the rail, where the arrows move and Enter selects.
        for (int i = 0; i < 12 && focusName(f->window()) != QStringLiteral("rail_0"); ++i)
            QTest::keyClick(f->window(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusName(f->window()), QStringLiteral("rail_0"));
        // From rail_0, two Down presses move focus to the third rail entry, rail_2. Moving does
        // not select it; Return does.
        QTest::keyClick(f->window(), Qt::Key_Down);
        QTest::keyClick(f->window(), Qt::Key_Down);
        QCOMPARE(focusName(f->window()), QStringLiteral("rail_2"));
        QVERIFY(f->item(QStringLiteral("rail_2"))->findChild<QQuickItem *>(QStringLiteral("focusRing"))->isVisible());
        QTest::keyClick(f->window(), Qt::Key_Return);
        QTRY_COMPARE(listModel() ? int(listModel()->place()) : -1, int(StoryListModel::Viewed));
        // Selecting with Return changes the destination but leaves the keyboard in the rail.
        QCOMPARE(focusName(f->window()), QStringLiteral("rail_2")); // still in the rail

        // Ctrl+5 is the fifth destination, Feeds, shown by its find field. Ctrl+1 returns to News.
        QTest::keyClick(f->window(), Qt::Key_5, Qt::ControlModifier);
        QVERIFY(f->waitForItem(QStringLiteral("findField")));
        QTest::keyClick(f->window(), Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(listModel() ? int(listModel()->place()) : -1, int(StoryListModel::News));
        QTRY_VERIFY(list->hasActiveFocus());
        QTest::keyClick(f->window(), Qt::Key_J);
        // The news screen was kept, with row 0 still current from earlier in this test, so j now
        // moves to row 1.
        QCOMPARE(list->property("currentIndex").toInt(), 1);
        // Cleared again so the next test starts with no current row.
        list->setProperty("currentIndex", -1);
    }

    // From the start to a story opened, one kept, a feed found and added, without a mouse.
    void keyboardAloneOpensKeepsFindsAndAdds()
    {
        browser.opened.clear();
        QQuickItem *list = f->item(QStringLiteral("newsScreen"))->property("list").value<QQuickItem *>();
        QTRY_VERIFY(list->hasActiveFocus());
        QTest::keyClick(f->window(), Qt::Key_J);
        // The current row is read rather than assumed. It is the row that j selected.
        const QString opened = listModel()->linkAt(list->property("currentIndex").toInt());
        QTest::keyClick(f->window(), Qt::Key_Return);
        QTRY_COMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.front().toString(), opened);
        // Opening moved the story to Viewed. The same current index now holds the next story, and
        // that is the one L keeps.
        const QString kept = listModel()->linkAt(list->property("currentIndex").toInt());
        QTest::keyClick(f->window(), Qt::Key_L);
        QTRY_VERIFY(!news().laterNewestFirst().empty() && news().laterNewestFirst().front().link() == kept);

        QTest::keyClick(f->window(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(f->item(QStringLiteral("findField")) && f->item(QStringLiteral("findField"))->hasActiveFocus());
        typeText(f->window(), f->server().url(QStringLiteral("/more.xml")).toString());
        QTest::keyClick(f->window(), Qt::Key_Return);
        QTRY_VERIFY(f->item(QStringLiteral("found_0"))
                    && f->item(QStringLiteral("found_0"))->property("title").toString() == QStringLiteral("More Feed"));
        // The button is re-enabled once the search has finished, and only then does the Tab order
        // include the found row.
        QTRY_VERIFY(f->item(QStringLiteral("findButton"))->isEnabled());
        // Tab goes from the field to its button and on to what it found.
        QStringList path;
        for (int i = 0; i < 3 && focusName(f->window()) != QStringLiteral("addButton"); ++i) {
            QTest::keyClick(f->window(), Qt::Key_Tab);
            path << focusName(f->window());
        }
        // Exactly two presses are expected: the field goes to its button, then to the add button
        // of the first result.
        QCOMPARE(path.join(QLatin1Char(' ')), QStringLiteral("findButton addButton"));
        // Space activates the focused add button, as a click would.
        QTest::keyClick(f->window(), Qt::Key_Space);
        QTRY_VERIFY(feedList().containsKey(f->server().url(QStringLiteral("/more.xml")).toString()));
        QTRY_VERIFY(f->item(QStringLiteral("addedMark"))->isVisible());
        // Removes the added feed and moves the kept and the viewed story back to News, waiting for
        // each task, so later tests start from the same lists.
        platform::waitForTask(feedList().removeKey(f->server().url(QStringLiteral("/more.xml")).toString()));
        platform::waitForTask(news().move(news().laterNewestFirst().front(), StoryPlace::news));
        platform::waitForTask(news().move(news().viewedNewestFirst().front(), StoryPlace::news));
    }

    // Ctrl+Z undoes what the message showing offers to undo: a feed removed on Feeds, not an
    // older move of a story; and nothing at all once the message has closed.
    void ctrlZUndoesOnlyWhatTheMessageShowing()
    {
        const QString moved = listModel()->linkAt(0);
        // The Later list is expected to hold one more story than it does now once the swipe below
        // lands.
        const size_t later = news().laterNewestFirst().size() + 1;
        QVERIFY(listModel()->swipe(0, true));
        QTRY_COMPARE(news().laterNewestFirst().size(), later);

        f->selectDestination(Home::feedsIndex());
        QTRY_VERIFY(f->item(QStringLiteral("feed_0")) && f->item(QStringLiteral("feed_0"))->isVisible());
        const Feed first = feedList().items().front();
        const int count = feedList().size();
        QQuickItem *remove = f->item(QStringLiteral("feed_0"))->findChild<QQuickItem *>(QStringLiteral("removeButton"));
        f->click(remove);
        QTRY_COMPARE(feedList().size(), count - 1);
        QTRY_VERIFY(trellis::SolidSnackBar::instance().shown());
        // The message now showing is for the removed feed, so Ctrl+Z restores the feed and leaves
        // the earlier story move alone.
        QTest::keyClick(f->window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(feedList().size(), count);
        QCOMPARE(feedList().items().front().url(), first.url());
        QCOMPARE(news().laterNewestFirst().size(), later); // the story stays where it was moved

        // With the feed message used up, a second Ctrl+Z must do nothing. The pending events are
        // processed first so any reaction to the key has taken place before the check.
        QTest::keyClick(f->window(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(news().laterNewestFirst().size(), later);

        // A message that has closed can no longer be undone, by key or otherwise.
        f->selectDestination(0);
        QTRY_VERIFY(listModel() && listModel()->place() == StoryListModel::News);
        QVERIFY(listModel()->swipe(0, false));
        // The bar is closed directly, without waiting for it to time out.
        trellis::SolidSnackBar::instance().close();
        const int dismissed = int(news().dismissedStories().size());
        QTest::keyClick(f->window(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(int(news().dismissedStories().size()), dismissed);

        // Puts back the dismissed and the kept story, then checks that the story moved at the
        // start of this test is in the News again.
        platform::waitForTask(news().move(news().dismissedStories().front(), StoryPlace::news));
        platform::waitForTask(news().move(news().laterNewestFirst().front(), StoryPlace::news));
        QTRY_VERIFY(std::any_of(news().newsStories().begin(), news().newsStories().end(),
                                [&](const Story &s) { return s.link() == moved; }));
    }

    // A word search with many results: the field with its words stays in view, a feed the
    // list holds under http shows as added though the service names it https, and the
    // query and results are still there after leaving Feeds and after a narrow window.
    void wordSearchKeepsTheFieldInViewAndItsResults()
    {
        f->selectDestination(Home::feedsIndex());
        QVERIFY(f->waitForItem(QStringLiteral("findField")));
        QQuickItem *field = f->item(QStringLiteral("findField"));
        field->forceActiveFocus();
        QTest::keySequence(f->window(), QKeySequence::SelectAll);
        // Text that is not an address starts a word search through the service rather than reading
        // a feed.
        typeText(f->window(), QStringLiteral("harbour news"));
        QTest::keyClick(f->window(), Qt::Key_Return);
        // found_11, the twelfth result, must exist, so the search returns enough rows to scroll
        // the list.
        QVERIFY(f->waitForItem(QStringLiteral("found_11")));
        QTRY_VERIFY(f->item(QStringLiteral("findButton"))->property("enabled").toBool());
        QVERIFY(field->hasActiveFocus()); // still typing there
        shot(QStringLiteral("feeds-word-search"));

        // Entirely below the app bar and inside the window.
        const QRectF at = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        QQuickItem *appBar = f->item(QStringLiteral("appBar"));
        const qreal appBarBottom = appBar->mapRectToScene(QRectF(0, 0, appBar->width(), appBar->height())).bottom();
        QVERIFY2(at.top() >= appBarBottom, qPrintable(QStringLiteral("%1 < %2").arg(at.top()).arg(appBarBottom)));
        QVERIFY(at.bottom() <= f->window()->height());

        // found_0 is the harbour feed the list already has under http.
        QQuickItem *listed = f->item(QStringLiteral("found_0"));
        // The result carries the https address from the service. The add state shows that the http
        // address already listed is recognised as the same feed.
        QVERIFY(listed->property("url").toString().startsWith(QStringLiteral("https://127.0.0.1:")));
        QVERIFY(listed->findChild<QQuickItem *>(QStringLiteral("addedMark"))->isVisible());
        QVERIFY(!listed->findChild<QQuickItem *>(QStringLiteral("addButton"))->isVisible());
        QQuickItem *other = f->item(QStringLiteral("found_1"));
        QVERIFY(other->findChild<QQuickItem *>(QStringLiteral("addButton"))->isVisible());
        // The check mark takes the place of the button without changing the row's height.
        QCOMPARE(listed->height(), other->height());

        // Repeated after each change below: the field, still showing the words, and the last
        // result are both in view.
        auto searchShows = [&] {
            QQuickItem *shown = f->item(QStringLiteral("findField"));
            return shown && shown->isVisible() && text(shown) == QStringLiteral("harbour news")
                   && f->item(QStringLiteral("found_11")) && f->item(QStringLiteral("found_11"))->isVisible();
        };
        // Destination 1 is Later, a different screen, so returning to Feeds must bring back the
        // same query and results.
        f->selectDestination(1);
        QTRY_VERIFY(listModel() && listModel()->place() == StoryListModel::Later);
        f->selectDestination(Home::feedsIndex());
        QTRY_VERIFY(searchShows());
        // At 500 pixels wide the layout switches to the bottom bar, which rebuilds the navigation.
        // The search must survive this and the change back at 900.
        f->window()->resize(500, 700);
        QTRY_VERIFY(f->item(QStringLiteral("bottomBar"))->isVisible());
        QTRY_VERIFY(searchShows());
        f->window()->resize(900, 700);
        QTRY_VERIFY(f->item(QStringLiteral("navRail"))->isVisible());
        QTRY_VERIFY(searchShows());
    }

    // Not being logged in shows in the status bar and the drawer, each offering the login.
    void theLoginStateIsOffered()
    {
        QQuickItem *status = f->item(QStringLiteral("loginStatus"));
        QVERIFY(status && status->isVisible());
        QCOMPARE(text(status), QStringLiteral("Not Logged In"));
        // The colour of the not-logged-in text is fixed, so this check ties it to that exact
        // value.
        QCOMPARE(status->property("color").value<QColor>(), QColor(QStringLiteral("#ba1a1a")));
        auto *tip = f->item(QStringLiteral("loginStatusItem"))->findChild<QObject *>(QStringLiteral("tooltip"));
        QVERIFY(tip && tip->property("text").toString().endsWith(QStringLiteral("Tap here to log in.")));
        // The drawer with the login entry exists only in the narrow layout, opened from the menu
        // button.
        f->window()->resize(500, 700);
        QTRY_VERIFY(f->item(QStringLiteral("menuButton"))->isVisible());
        f->click(f->item(QStringLiteral("menuButton")));
        QVERIFY(f->waitForItem(QStringLiteral("drawerLogin")));
        QCOMPARE(text(f->item(QStringLiteral("drawerLogin"))), QStringLiteral("Not Logged In"));
        QCOMPARE(text(f->item(QStringLiteral("drawerTitle"))), QStringLiteral("Tidings"));
        // No profile name is shown when no one is logged in.
        QVERIFY(!f->item(QStringLiteral("profileName")));
        // Escape closes the drawer before the window goes back to its wide size for later tests.
        QTest::keyClick(f->window(), Qt::Key_Escape);
        f->window()->resize(900, 700);
        QTRY_VERIFY(f->item(QStringLiteral("navRail"))->isVisible());
    }

    // A slow swipe counts after a fixed distance on a wide row, not half of its 900 pixels.
    void slowSwipeCountsAfterAFixedDistance()
    {
        const int before = listModel()->count();
        // Twenty steps 40 ms apart are too slow to count as a flick. Only the 200 pixels of
        // distance can complete the swipe, although that is far less than half of a wide row.
        f->drag(story(0), 200, 40);
        QTRY_COMPARE(listModel()->count(), before - 1);
        // undo() on the bar reports true when it had something to undo and restores the story.
        QVERIFY(trellis::SolidSnackBar::instance().undo());
        QTRY_COMPARE(listModel()->count(), before);
        // The restored story may sit above the visible part of the list, so the view is moved to
        // the top before story_0 is dragged.
        QMetaObject::invokeMethod(f->item(QStringLiteral("newsScreen"))->property("list").value<QObject *>(),
                                  "positionViewAtBeginning");
        QVERIFY(f->waitForItem(QStringLiteral("story_0")));
        // At the same slow pace, 100 pixels is under the fixed distance.
        f->drag(story(0), 100, 40); // a slow nudge is not a swipe: the row slides back and stays
        QTRY_COMPARE(story(0)->property("swipe").value<QObject *>()->property("position").toReal(), 0.0);
        QCOMPARE(listModel()->count(), before);
    }

    // With a translation installed the window speaks it (here a pseudo-translation of a few
    // texts); without one, English as written.
    void anInstalledTranslationReachesTheWindow()
    {
        f->selectDestination(Home::feedsIndex());
        QVERIFY(f->waitForItem(QStringLiteral("findField")));
        QQuickItem *field = f->item(QStringLiteral("findField"));
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Find feeds"));
        // PSEUDO_TRANSLATIONS is a folder name supplied to the build. Loading reports whether a
        // translation for the locale was found there.
        QVERIFY(loadTranslations(QLocale(QLocale::Esperanto), {QStringLiteral(PSEUDO_TRANSLATIONS)}));
        // The engine must re-evaluate its bindings for the QML texts to change. C++ strings are
        // translated when they are next asked for.
        f->engine()->retranslate();
        QTRY_COMPARE(field->property("placeholderText").toString(), QStringLiteral("⟦Ƒîñð ƒéêðš⟧"));
        // A new scaffold model reads the label at the time of the call, so it shows whichever
        // translation is installed now.
        QCOMPARE(trellis::SolidScaffoldModel().loginLabel(), QStringLiteral("⟦Ñöţ Ļöĝĝéð Îñ⟧"));
        unloadTranslations();
        f->engine()->retranslate();
        QTRY_COMPARE(field->property("placeholderText").toString(), QStringLiteral("Find feeds"));
        QCOMPARE(trellis::SolidScaffoldModel().loginLabel(), QStringLiteral("Not Logged In"));
        // There is no Welsh translation among the pseudo-translations, so loading fails and the
        // window stays in English.
        QVERIFY(!loadTranslations(QLocale(QLocale::Welsh), {QStringLiteral(PSEUDO_TRANSLATIONS)}));
    }

    void opmlExportAndImportSkipWhatIsListed()
    {
        QTemporaryDir folder;
        // A model of its own, outside the window, works on the same stored feed list that the
        // window shows.
        FeedListModel model;
        QSignalSpy failed(&model, &FeedListModel::failed);
        const QString exported = folder.filePath(QStringLiteral("feeds.opml"));
        // The export goes to a local file in a temporary folder that is deleted with the folder at
        // the end of the test.
        model.exportOpml(QUrl::fromLocalFile(exported));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray opml = file.readAll();
        // Every stored feed's address appears in the exported file.
        for (const Feed &feed : feedList().items())
            QVERIFY(opml.contains(feed.url().toUtf8()));

        const QString other = folder.filePath(QStringLiteral("other.opml"));
        QFile out(other);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The import file holds one feed already listed and one new feed inside a folder outline.
        // Nested outlines are read as well, so exactly one feed is added.
        out.write("<?xml version=\"1.0\"?><opml version=\"2.0\"><body>"
                  "<outline type=\"rss\" text=\"Known\" xmlUrl=\""
                  + feedList().items().front().url().toUtf8()
                  + "\"/>"
                    "<outline text=\"Folder\"><outline type=\"rss\" text=\"New\" "
                    "xmlUrl=\"https://example.org/new.xml\"/></outline>"
                    "</body></opml>");
        out.close();
        const int before = feedList().size();
        model.importOpml(QUrl::fromLocalFile(other));
        // The import finishes asynchronously, so the size and the message are polled.
        QTRY_COMPARE(feedList().size(), before + 1);
        QVERIFY(feedList().containsKey(QStringLiteral("https://example.org/new.xml")));
        QTRY_COMPARE(trellis::SolidSnackBar::instance().text(), QStringLiteral("Added 1 feed; 1 was already listed."));

        // A file that does not exist and a file that is not OPML, here this test's own source
        // file, each emit one failure and add nothing.
        model.importOpml(QUrl::fromLocalFile(exported + QStringLiteral(".missing")));
        model.importOpml(QUrl::fromLocalFile(QFINDTESTDATA("ui_test.cpp")));
        QCOMPARE(failed.size(), 2);
        // The first failure's message starts with a fixed phrase, and the rest depends on the
        // file's path. The second message is fixed.
        QVERIFY(failed.at(0).at(0).toString().startsWith(QStringLiteral("Could not open ")));
        QCOMPARE(failed.at(1).at(0).toString(), QStringLiteral("This is not an OPML file."));
        QCOMPARE(feedList().size(), before + 1);
        // Removes the imported feed so the stored list is as the test found it.
        platform::waitForTask(feedList().removeKey(QStringLiteral("https://example.org/new.xml")));
    }

    void narrowWindowSwitchesToDrawerAndBottomBar()
    {
        // 599 is one pixel under the width at which the rail returns, checked below at 600: bottom
        // bar, menu button and no status bar.
        f->window()->resize(599, 700);
        QTRY_VERIFY(f->item(QStringLiteral("bottomBar"))->isVisible());
        QVERIFY(!f->item(QStringLiteral("navRail"))->isVisible());
        QVERIFY(f->item(QStringLiteral("menuButton"))->isVisible());
        QVERIFY(!f->item(QStringLiteral("statusBar"))->isVisible());
        f->click(f->item(QStringLiteral("menuButton")));
        // QPointer lets the check after Escape work even if the drawer object is destroyed when it
        // closes.
        QPointer<QObject> drawer = f->home()->findChild<QObject *>(QStringLiteral("drawer"));
        QVERIFY(drawer);
        QTRY_VERIFY(drawer->property("opened").toBool());
        shot(QStringLiteral("narrow-drawer"));
        QTest::keyClick(f->window(), Qt::Key_Escape);
        QTRY_VERIFY(!drawer->property("visible").toBool());
        f->window()->resize(600, 700);
        QTRY_VERIFY(f->item(QStringLiteral("navRail"))->isVisible());
        QVERIFY(!f->item(QStringLiteral("bottomBar"))->isVisible());
        QVERIFY(!f->item(QStringLiteral("menuButton"))->isVisible());
        QCOMPARE(text(f->item(QStringLiteral("loginStatus"))), QStringLiteral("Not Logged In"));
        f->window()->resize(900, 700);
    }

    void tooltipsCarryTheirMarkdown()
    {
        // Finds the tooltip child of a named item. If either is missing, it returns an empty
        // string, which fails the comparison.
        auto tipOf = [&](const QString &name) {
            QQuickItem *i = f->item(name);
            auto *tip = i ? i->findChild<QObject *>(QStringLiteral("tooltip")) : nullptr;
            return tip ? tip->property("text").toString() : QString();
        };
        QCOMPARE(tipOf(QStringLiteral("action_0")),
                 QStringLiteral("**Refresh**\n\nRead every feed again for the latest stories. On a phone, pulling "
                                "the news down does the same."));
        QVERIFY(
            tipOf(QStringLiteral("rail_0")).startsWith(QStringLiteral("**News**\n\nThe stories from all your feeds")));
        QVERIFY(tipOf(QStringLiteral("rail_4")).startsWith(QStringLiteral("**Feeds**\n\n")));
        QCOMPARE(tipOf(QStringLiteral("about")),
                 QStringLiteral("**About Tidings\nPrivacy-First News Feeds**\n\nTap here to view details about this "
                                "application including version, copyright, and licensing information."));
        QVERIFY(tipOf(QStringLiteral("theme_toggle")).startsWith(QStringLiteral("**Theme**\n\nCurrently **")));

        // Shown after the pointer rests a second, for five seconds.
        QQuickItem *refresh = f->item(QStringLiteral("action_0"));
        auto *tip = refresh->findChild<QObject *>(QStringLiteral("tooltip"));
        // The tooltip opens after the pointer has rested 1000 ms and closes after 5000 ms.
        QCOMPARE(tip->property("delay").toInt(), 1000);
        QCOMPARE(tip->property("timeout").toInt(), 5000);
        // Two moves, the second a little inside the button, so the window registers the pointer as
        // hovering the button.
        QTest::mouseMove(f->window(), refresh->mapToScene(QPointF(20, 20)).toPoint());
        QTest::mouseMove(f->window(), refresh->mapToScene(QPointF(22, 22)).toPoint());
        QTRY_VERIFY(refresh->property("hovered").toBool());
        // The timer starts once hovering is seen, slightly after the pointer arrived, so the lower
        // bound is set a little under the full second.
        QElapsedTimer resting;
        resting.start();
        QTRY_VERIFY_WITH_TIMEOUT(tip->property("opened").toBool(), 3000);
        QVERIFY2(resting.elapsed() >= 900, qPrintable(QString::number(resting.elapsed())));
        // Moving the pointer off the button lets the tooltip go so that it does not open over
        // later tests.
        QTest::mouseMove(f->window(), QPoint(450, 400));
    }

    void aboutDialogShowsTheAboutTextAndLicences()
    {
        f->click(f->item(QStringLiteral("about")));
        // The dialog is looked up under the home item. QPointer makes the check after closing also
        // pass when the dialog is destroyed instead of hidden.
        QPointer<QObject> dialog = f->item(QStringLiteral("home"))->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("applicationName").toString(), QStringLiteral("Tidings\nPrivacy-First News Feeds"));
        auto *aboutText = dialog->findChild<QObject *>(QStringLiteral("aboutText"));
        QVERIFY(aboutText->property("text").toString().startsWith(QStringLiteral(
            "Tidings gathers the stories from the RSS and Atom feeds you choose into one list,\nnewest first.")));
        // The licences text names the libraries the program uses, QCoro among them.
        QVERIFY(dialog->findChild<QObject *>(QStringLiteral("licences"))
                    ->property("text")
                    .toString()
                    .contains(QStringLiteral("QCoro")));
        shot(QStringLiteral("about"));
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
    }

    // Links are drawn in the theme's primary colour, readable on the dialog in either theme,
    // and the veil behind it dims a dark window rather than lightening it.
    void aboutDialogIsReadableInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void aboutDialogIsReadableInBothThemes()
    {
        QFETCH(bool, dark);
        auto &theme = trellis::SolidThemeNotifier::instance();
        // The current theme mode is saved here and restored at the end, so each row of data and
        // the later tests start from the same theme.
        const auto mode = theme.themeMode();
        theme.setThemeMode(dark ? trellis::SolidThemeNotifier::Dark : trellis::SolidThemeNotifier::Light);
        f->click(f->item(QStringLiteral("about")));
        QPointer<QObject> dialog = f->item(QStringLiteral("home"))->findChild<QObject *>(QStringLiteral("aboutDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        shot(dark ? QStringLiteral("about-dark") : QStringLiteral("about-light"));
        // Links use the application palette's Link colour. They must reach a contrast ratio of at
        // least 4.5 against the dialog's own background in each theme.
        const QColor background = dialog->property("background").value<QObject *>()->property("color").value<QColor>();
        const QColor link = QGuiApplication::palette().color(QPalette::Link);
        QVERIFY2(contrast(link, background) >= 4.5, qPrintable(link.name() + QLatin1Char('/') + background.name()));
        QQuickItem *veil = f->item(QStringLiteral("veil"));
        QVERIFY(veil && veil->isVisible());
        // The veil behind the dialog must have this exact colour in both light and dark themes.
        QCOMPARE(veil->property("color").value<QColor>().name(QColor::HexArgb), QStringLiteral("#80000000"));
        QMetaObject::invokeMethod(dialog, "close");
        QTRY_VERIFY(!dialog || !dialog->property("visible").toBool());
        theme.setThemeMode(mode);
    }

    // Last: it closes the window and opens it again.
    void themeDestinationAndWindowSizeSurviveARestart()
    {
        // Dark is set first, so the toggle starts from a known mode.
        trellis::SolidThemeNotifier::instance().setThemeMode(trellis::SolidThemeNotifier::Dark);
        f->click(f->item(QStringLiteral("theme_toggle"))); // dark leads back to system
        QCOMPARE(trellis::SolidThemeNotifier::instance().themeMode(), trellis::SolidThemeNotifier::System);
        // One more toggle leaves System, and the mode it reaches is the one expected after the
        // restart.
        f->click(f->item(QStringLiteral("theme_toggle")));
        const auto chosen = trellis::SolidThemeNotifier::instance().themeMode();
        QVERIFY(chosen != trellis::SolidThemeNotifier::System);

        f->click(f->item(QStringLiteral("rail_1")));
        QTRY_COMPARE(listModel() ? int(listModel()->place()) : -1, int(StoryListModel::Later));
        f->window()->resize(720, 640);
        // One save, a second after the last resize.
        QTRY_COMPARE_WITH_TIMEOUT(trellis::SolidWindowSize::instance().saved(), std::optional(QSizeF(720, 640)), 3000);

        // Restarting reads back the stored theme, destination and window size, as a new run of the
        // program would.
        f->restart();
        QCOMPARE(f->window()->size(), QSize(720, 640));
        shot(QStringLiteral("restarted-later-dark"));
        QCOMPARE(trellis::SolidThemeNotifier::instance().themeMode(), chosen);
        QTRY_COMPARE(listModel() ? int(listModel()->place()) : -1, int(StoryListModel::Later));
    }
};

int main(int argc, char **argv)
{
    // Set before the application object is made, so that Qt Quick uses the software renderer when
    // it starts.
    qputenv("QT_QUICK_BACKEND", "software");
    // Offscreen has no pointer of its own; hovering is what shows the tooltips.
    qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
    QGuiApplication app(argc, argv);
    UiTest test;
    // Runs the test slots in the order they are declared. The last slot depends on this, because
    // it restarts the window.
    return QTest::qExec(&test, argc, argv);
}

#include "ui_test.moc"

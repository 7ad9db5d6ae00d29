// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shell's decisions and stored settings, without a window.
#include "trellis/src/services/preferences_notifier.h"
#include "trellis/src/services/scaffold_last_index.h"
#include "trellis/src/services/theme_notifier.h"
#include "trellis/src/services/window_size.h"
#include "trellis/src/widgets/scaffold_model.h"
#include "trellis/src/widgets/snack_bar.h"

#include "platform/json.h"
#include "platform/preference_store.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

using namespace trellis;

namespace {
// The app's configured buttons for most tests: a single action with id refresh and a markdown
// tooltip, which reappears as the label of the stored item action_0.
const std::vector<SolidAppBarAction> refreshOnly{{QStringLiteral("refresh"), QStringLiteral("**Refresh**\n\nRead.")}};

// Formats each item as id, colon and order, so a whole list can be checked in one comparison; for
// example the theme toggle at order 0 becomes theme_toggle:0.
QStringList ids(const std::vector<SolidAppBarActionItem> &items)
{
    QStringList out;
    for (const auto &i : items)
        out << i.id + QLatin1Char(':') + QString::number(i.order);
    return out;
}
} // namespace

class ShellTest : public QObject {
    Q_OBJECT
    QTemporaryDir data;
    // Every test reads and writes the one shared preference store through this.
    platform::PreferenceStore &store() { return platform::PreferenceStore::instance(); }

private Q_SLOTS:
    // Points XDG_DATA_HOME at the temporary directory and only then reopens the store, so that the
    // reopened store can pick up that directory rather than the user's own data.
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        platform::PreferenceStore::reopen();
    }
    // Runs before each test function: removes every key the tests write and resets both notifier
    // singletons, so each test starts from an empty store whatever ran before it.
    void init()
    {
        for (const char *key :
             {"trellis_theme_mode", "trellis_last_menu_index", "trellis_appbar_actions", "trellis_menu_in_bottom_bar",
              "trellis.windowWidth", "trellis.windowHeight", "trellis.rememberWindowSize"})
            store().remove(QString::fromLatin1(key));
        SolidThemeNotifier::instance().resetForTest();
        SolidPreferencesNotifier::instance().resetForTest();
    }

    // The rows sit on each side of the two thresholds: 599 is narrow with the status bar hidden,
    // 600 is the first wide width with the Medium layout, 799 is the last Medium width and 800
    // switches to Wide.
    void layoutFollowsTheWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("statusBar");
        QTest::newRow("599") << 599.0 << false << int(SolidScaffoldModel::Hidden);
        QTest::newRow("600") << 600.0 << true << int(SolidScaffoldModel::Medium);
        QTest::newRow("799") << 799.0 << true << int(SolidScaffoldModel::Medium);
        QTest::newRow("800") << 800.0 << true << int(SolidScaffoldModel::Wide);
    }
    void layoutFollowsTheWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, wide);
        QFETCH(int, statusBar);
        SolidScaffoldModel model;
        model.setWidth(width);
        QCOMPARE(model.wide(), wide);
        // The layout is compared as an int because the data column was stored as an int.
        QCOMPARE(int(model.statusBarLayout()), statusBar);
    }

    // A stored value of -99 means nothing is stored; with five menu entries the valid indices are
    // 0 to 4, so both 5 and -1 fall back to the first destination.
    void rememberedDestinationOnlyWhenItExists_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("selected");
        QTest::newRow("nothing") << -99.0 << 0;
        QTest::newRow("3") << 3.0 << 3;
        QTest::newRow("5 of five") << 5.0 << 0;
        QTest::newRow("-1") << -1.0 << 0;
    }
    void rememberedDestinationOnlyWhenItExists()
    {
        QFETCH(double, stored);
        QFETCH(int, selected);
        if (stored != -99.0)
            store().setNumber(QStringLiteral("trellis_last_menu_index"), stored);
        SolidScaffoldModel model;
        // The menu count is set before start so the stored index can be checked against it.
        model.setMenuCount(5);
        model.start();
        QCOMPARE(model.selectedIndex(), selected);
        model.select(2);
        // Selecting writes the index to the store, so loading with the same count of 5 reads back
        // 2.
        QCOMPARE(SolidScaffoldLastIndex::load(5), std::optional(2));
        model.select(7); // outside the menu: nothing changes
        QCOMPARE(model.selectedIndex(), 2);
    }

    void themeTogglesAndIsStored()
    {
        auto &theme = SolidThemeNotifier::instance();
        // Pins the desktop to light so System resolves the same way on any host.
        theme.overridePlatformDark(false);
        // An unknown stored mode such as sepia is read as System.
        store().setString(QStringLiteral("trellis_theme_mode"), QStringLiteral("sepia"));
        theme.initialize();
        QCOMPARE(theme.themeMode(), SolidThemeNotifier::System);
        // On a light desktop the System mode toggles towards Dark, so the button shows the
        // dark_mode icon.
        QCOMPARE(theme.toggleIcon(), QStringLiteral("dark_mode"));
        QCOMPARE(theme.toggleLabel(), QStringLiteral("Switch to Dark Mode"));
        theme.toggleTheme();
        QCOMPARE(theme.themeMode(), SolidThemeNotifier::Dark);
        QVERIFY(theme.dark());
        QCOMPARE(store().getString(QStringLiteral("trellis_theme_mode")), std::optional(QStringLiteral("dark")));
        QVERIFY(theme.tooltip().startsWith(QStringLiteral("**Theme**\n\nCurrently **Dark Mode** is active.")));
        // A second toggle goes back to System rather than on to Light, and that choice is stored
        // too.
        theme.toggleTheme();
        QCOMPARE(theme.themeMode(), SolidThemeNotifier::System);
        QCOMPARE(store().getString(QStringLiteral("trellis_theme_mode")), std::optional(QStringLiteral("system")));

        // On a dark desktop, System leads to Light, with the sun.
        theme.overridePlatformDark(true);
        QVERIFY(theme.dark());
        QCOMPARE(theme.toggleTarget(), SolidThemeNotifier::Light);
        QCOMPARE(theme.toggleIcon(), QStringLiteral("light_mode"));
        // Restores the real desktop setting so later tests are not affected.
        theme.overridePlatformDark(std::nullopt);

        store().setString(QStringLiteral("trellis_theme_mode"), QStringLiteral("light"));
        // Resetting and initializing again reloads the mode from the store, which now holds light.
        theme.resetForTest();
        theme.initialize();
        QCOMPARE(theme.themeMode(), SolidThemeNotifier::Light);
    }

    void appBarStartsWithThreeStoredButtons()
    {
        auto &prefs = SolidPreferencesNotifier::instance();
        prefs.initialize();
        // With nothing stored, neededList yields the default list: the theme toggle at 0, app
        // actions from 1 in their given order, and about at 999999, all visible and none in the
        // overflow menu.
        const auto list = SolidAppBarActionsManager::neededList(prefs.appBarActions(), refreshOnly, {});
        QVERIFY(list);
        QCOMPARE(ids(*list), (QStringList{"theme_toggle:0", "action_0:1", "about:999999"}));
        QCOMPARE(list->at(1).label, QStringLiteral("**Refresh**\n\nRead."));
        for (const auto &item : *list)
            QVERIFY(item.isVisible && !item.showInOverflow);
        prefs.setAppBarActions(*list);
        QCOMPARE(orderedButtons(prefs.appBarActions(), 1, {}, true),
                 (QStringList{"theme_toggle", "action_0", "about"}));
        // The stored JSON holds all three entries, and about keeps its large order.
        const auto stored =
            platform::Json::parse(store().getString(QStringLiteral("trellis_appbar_actions"))->toStdString());
        QCOMPARE(stored.size(), size_t(3));
        QCOMPARE(stored[2]["order"].get<int>(), 999999);
        // Once the stored list matches what is needed, neededList returns nothing, so no write is
        // due.
        QVERIFY(!SolidAppBarActionsManager::neededList(prefs.appBarActions(), refreshOnly, {}));
    }

    void storedButtonsKeepTheUsersChoicesAndGainWhatIsNew()
    {
        // Stored before the shell knew its buttons: about is missing, "ghost" is unknown.
        store().setString(QStringLiteral("trellis_appbar_actions"),
                          QStringLiteral(R"([{"id":"action_0","label":"R","showInOverflow":true,"order":0},
                                            {"id":"theme_toggle","isVisible":false,"order":4},
                                            {"id":"ghost","order":1}])"));
        auto &prefs = SolidPreferencesNotifier::instance();
        prefs.initialize();
        QVERIFY(prefs.appBarActions().empty()); // held back until the buttons are known
        // Setting the default list brings back the held-back stored entries: their orders and
        // flags win, the unknown ghost is dropped and the missing about is added at 999999.
        prefs.setAppBarActions(*SolidAppBarActionsManager::neededList({}, refreshOnly, {}));
        QCOMPARE(ids(prefs.appBarActions()), (QStringList{"action_0:0", "theme_toggle:4", "about:999999"}));
        QVERIFY(prefs.appBarActions()[0].showInOverflow);

        // The theme toggle is hidden; the refresh button goes to the overflow menu when narrow.
        QCOMPARE(orderedButtons(prefs.appBarActions(), 1, {}, true), (QStringList{"action_0", "about"}));
        // With the last argument false, entries marked for the overflow menu are left out of the
        // row of buttons.
        QCOMPARE(orderedButtons(prefs.appBarActions(), 1, {}, false), QStringList{"about"});
        // Only action_0 is marked for the overflow menu; the hidden theme toggle is not counted
        // there.
        QCOMPARE(overflowItems(prefs.appBarActions()).size(), size_t(1));

        // A stored list without "about" gets it after its largest order.
        std::vector<SolidAppBarActionItem> withoutAbout{{QStringLiteral("theme_toggle"), {}, {}, false, true, 3},
                                                        {QStringLiteral("action_0"), {}, {}, false, true, 7}};
        // The largest stored order is 7, so about is placed at 8 instead of at 999999.
        QCOMPARE(ids(*SolidAppBarActionsManager::neededList(withoutAbout, refreshOnly, {})),
                 (QStringList{"theme_toggle:3", "action_0:7", "about:8"}));
    }

    // The window lays out what the model lists and hands back the entry's id; the model
    // runs the app's action, toggles the theme or asks for the about dialog.
    void appBarEntriesAreTypedAndTriggerTheirAction()
    {
        SolidThemeNotifier::instance().overridePlatformDark(false);
        int pressed = 0;
        // One app action whose callback counts how often it runs.
        SolidAppBarConfig config(
            {{QStringLiteral("refresh"), QStringLiteral("**Refresh**\n\nRead."), [&] { ++pressed; }}});
        SolidScaffoldModel model;
        model.setAppBar(&config);
        model.setAboutName(QStringLiteral("Tidings"));
        // 900 is above the Wide threshold, so every button fits in the row.
        model.setWidth(900);
        model.start();
        auto names = [](const SolidActionListModel *list) {
            QStringList out;
            for (const auto &e : list->entries())
                out << e.name + QLatin1Char(':') + QString::number(e.id) + QLatin1Char(':') + e.icon;
            return out;
        };
        // The id of the first app action is taken from the model rather than written out.
        const QString action0 = QString::number(SolidScaffoldModel::appActionId(0));
        // The first start stores the buttons once the current frame is done.
        QTRY_COMPARE(SolidPreferencesNotifier::instance().appBarActions().size(), size_t(3));
        // Each entry reads name, id and icon; the theme toggle has id 0 and about has id 1.
        QCOMPARE(names(model.buttons()),
                 (QStringList{"theme_toggle:0:dark_mode", "action_0:" + action0 + ":refresh", "about:1:info_outline"}));
        QCOMPARE(model.buttons()->entries()[2].tooltip,
                 QStringLiteral("**About Tidings**\n\nTap here to view details about this application including "
                                "version, copyright, and licensing information."));
        // Wide and with nothing marked for the overflow menu, neither that menu nor its button is
        // shown.
        QCOMPARE(model.overflow()->count(), 0);
        QVERIFY(!model.showOverflowButton());

        QSignalSpy about(&model, &SolidScaffoldModel::aboutRequested);
        // Counts model resets to show that toggling the theme does not rebuild the row.
        QSignalSpy reset(model.buttons(), &QAbstractItemModel::modelReset);
        model.buttons()->trigger(SolidScaffoldModel::appActionId(0));
        model.buttons()->trigger(SolidScaffoldModel::About);
        model.buttons()->trigger(SolidScaffoldModel::appActionId(1)); // no such button
        // Only the existing app action ran, once, and about was asked for once.
        QCOMPARE(pressed, 1);
        QCOMPARE(about.size(), 1);
        model.buttons()->trigger(SolidScaffoldModel::ThemeToggle);
        QCOMPARE(SolidThemeNotifier::instance().themeMode(), SolidThemeNotifier::Dark);
        // The toggle changes its icon in place: the row of buttons is not made anew.
        QCOMPARE(model.buttons()->entries()[0].icon, QStringLiteral("light_mode"));
        QCOMPARE(reset.size(), 0);
        QVERIFY(model.buttons()->entries()[0].tooltip.contains(QStringLiteral("**Dark Mode**")));

        // Narrow, with the refresh button stored in the overflow menu: it shows there, with its
        // stored label, and still runs the action.
        auto list = SolidPreferencesNotifier::instance().appBarActions();
        // Edits the stored list as a user would, marking refresh for the overflow menu with a new
        // label.
        for (auto &item : list)
            if (item.id == QStringLiteral("action_0")) {
                item.showInOverflow = true;
                item.label = QStringLiteral("Refresh");
            }
        SolidPreferencesNotifier::instance().setAppBarActions(list);
        // 500 is below 600, so entries marked for the overflow menu leave the row.
        model.setWidth(500);
        QCOMPARE(names(model.buttons()), (QStringList{"theme_toggle:0:light_mode", "about:1:info_outline"}));
        QVERIFY(model.showOverflowButton());
        QCOMPARE(model.overflow()->count(), 1);
        QCOMPARE(model.overflow()->entries()[0].label, QStringLiteral("Refresh"));
        // Triggering from the overflow menu runs the same callback as the button did.
        model.overflow()->trigger(SolidScaffoldModel::appActionId(0));
        QCOMPARE(pressed, 2);
        // Gives back the real desktop setting for later tests.
        SolidThemeNotifier::instance().overridePlatformDark(std::nullopt);
    }

    void unreadableStoredButtonsAreIgnored()
    {
        // A valid list is stored first and the notifier reset, so the following initialize has to
        // read the store again.
        SolidPreferencesNotifier::instance().setAppBarActions(
            *SolidAppBarActionsManager::neededList({}, refreshOnly, {}));
        SolidPreferencesNotifier::instance().resetForTest();
        store().setString(QStringLiteral("trellis_appbar_actions"), QStringLiteral("{not json"));
        auto &prefs = SolidPreferencesNotifier::instance();
        // The stored text is not JSON, so nothing is taken from it and the default list below
        // comes out unchanged.
        prefs.initialize();
        prefs.setAppBarActions(*SolidAppBarActionsManager::neededList({}, refreshOnly, {}));
        QCOMPARE(ids(prefs.appBarActions()), (QStringList{"theme_toggle:0", "action_0:1", "about:999999"}));
        QVERIFY(prefs.menuInBottomBarForScaffold()); // nothing stored: the bottom bar
    }

    void windowSizeIsSavedOnlyWhenSensible()
    {
        auto &size = SolidWindowSize::instance();
        QWindow window;
        window.resize(800, 600);
        // Showing the window sets its title; with nothing stored there is no saved size.
        size.show(&window, QStringLiteral("Tidings"));
        QCOMPARE(window.title(), QStringLiteral("Tidings"));
        QVERIFY(!size.saved());

        // A direct resize of 100 by 100 is saved at once, while one 99 wide is refused and leaves
        // the saved size as it was.
        QVERIFY(size.resize(QSizeF(100, 100)));
        QVERIFY(!size.resize(QSizeF(99, 500)));
        QCOMPARE(size.saved(), std::optional(QSizeF(100, 100)));

        // A drag to 90 pixels wide is not kept; 700 by 500 is, a second after the drag.
        window.resize(90, 500);
        // The window's resize schedules a save; the test waits up to three seconds for it to
        // finish and checks that the 90 pixel width was not kept.
        QTRY_VERIFY(size.savePending());
        QTRY_VERIFY_WITH_TIMEOUT(!size.savePending(), 3000);
        QCOMPARE(size.saved(), std::optional(QSizeF(100, 100)));
        window.resize(700, 500);
        QTRY_COMPARE_WITH_TIMEOUT(size.saved(), std::optional(QSizeF(700, 500)), 3000);

        // With remembering off, a resize still schedules a save, but the saved size stays at 700
        // by 500.
        size.setRemembering(false);
        window.resize(640, 480);
        QTRY_VERIFY(size.savePending());
        QTRY_VERIFY_WITH_TIMEOUT(!size.savePending(), 3000);
        QCOMPARE(size.saved(), std::optional(QSizeF(700, 500)));
        size.setRemembering(true);

        // Forgetting clears the stored size.
        size.forget();
        QVERIFY(!size.saved());
        store().setNumber(QStringLiteral("trellis.windowWidth"), 900); // only one side: not used
        QVERIFY(!size.saved());
    }

    // Whatever was remembered or asked for, the window opens no larger than the screen.
    void windowOpensWithinTheScreen()
    {
        // A stored size larger than any screen.
        store().setNumber(QStringLiteral("trellis.windowWidth"), 5000);
        store().setNumber(QStringLiteral("trellis.windowHeight"), 4000);
        QWindow window;
        SolidWindowSize::instance().show(&window, QStringLiteral("Tidings"));
        const QSize screen = window.screen()->availableGeometry().size();
        QVERIFY(window.width() <= screen.width() && window.height() <= screen.height());
        // The window is also at least 500 wide.
        QVERIFY(window.width() >= 500);
    }

    void messageBarClosesByItselfAndUndoesOnce()
    {
        auto &bar = SolidSnackBar::instance();
        int undone = 0;
        showPositiveSnackBar(QStringLiteral("Kept for later."), QStringLiteral("Undo"), [&] { ++undone; });
        QVERIFY(bar.shown() && bar.positive());
        QCOMPARE(bar.actionLabel(), QStringLiteral("Undo"));
        // The action runs once even when triggered twice, and running it closes the bar.
        bar.triggerAction();
        bar.triggerAction();
        QCOMPARE(undone, 1);
        QVERIFY(!bar.shown());

        QElapsedTimer shown;
        shown.start();
        // Without an action the bar has no action label and must close on its own within showMs
        // plus a second.
        showPositiveSnackBar(QStringLiteral("Added BBC."));
        QCOMPARE(bar.actionLabel(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!bar.shown(), SolidSnackBar::showMs + 1000);
        // The close timer is a coarse one, which Qt may fire up to 5 % early.
        QVERIFY2(shown.elapsed() >= SolidSnackBar::showMs * 95 / 100 - 50,
                 qPrintable(QString::number(shown.elapsed())));
    }
};

// A QGuiApplication must exist before the tests create windows and read screens; qExec then runs
// each private slot in turn.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"

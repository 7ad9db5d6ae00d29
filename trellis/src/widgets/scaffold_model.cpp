// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/scaffold_model.h"

#include "trellis/src/services/scaffold_last_index.h"
#include "trellis/src/services/theme_notifier.h"

#include <QCoreApplication>

namespace trellis {

namespace {
// The stored button ids that entryFor recognises besides the numbered app actions; entryFor drops
// any other id, so unknown stored items never reach either list.
const QString themeToggleName = QStringLiteral("theme_toggle");
const QString aboutButtonName = QStringLiteral("about");
// An app action's stored id is this prefix plus a decimal index into actions(). For example,
// "action_2" names the third action and becomes button id AppAction + 2 = 102.
const QString actionPrefix = QStringLiteral("action_");
} // namespace

// Both list models are created with this object as parent, so they are deleted with it and the
// CONSTANT buttons and overflow properties never change pointer.
SolidScaffoldModel::SolidScaffoldModel(QObject *parent)
    : QObject(parent)
    , _buttons(new SolidActionListModel(this))
    , _overflow(new SolidActionListModel(this))
{
    // Preference and theme changes are routed into appBarChanged. Because appBarChanged is
    // connected to rebuild, these changes and every setter that emits appBarChanged refill both
    // lists.
    connect(&SolidPreferencesNotifier::instance(), &SolidPreferencesNotifier::changed, this,
            &SolidScaffoldModel::appBarChanged);
    connect(&SolidThemeNotifier::instance(), &SolidThemeNotifier::changed, this, &SolidScaffoldModel::appBarChanged);
    // Within one thread this connection is direct, so rebuild runs inside every appBarChanged
    // emit, before the emitting setter returns.
    connect(this, &SolidScaffoldModel::appBarChanged, this, &SolidScaffoldModel::rebuild);
    // Taps from either list arrive here as a Button id, and trigger dispatches on that id.
    connect(_buttons, &SolidActionListModel::triggered, this, &SolidScaffoldModel::trigger);
    connect(_overflow, &SolidActionListModel::triggered, this, &SolidScaffoldModel::trigger);
    // Fills the lists once before any signal fires. _appBar is still null here, so actions() is
    // empty and no "action_" id can yield an entry yet.
    rebuild();
}

// A function-local static, built on first call and shared by every instance; rebuild and start
// pass it on as the set of ids placed in overflow by default.
const QSet<QString> &SolidScaffoldModel::defaultOverflowIds()
{
    // The app starts with no button in the overflow menu.
    static const QSet<QString> none;
    return none;
}

void SolidScaffoldModel::setMenuCount(int count)
{
    // An unchanged count returns early, so menuCountChanged fires only on a real change. The
    // current selection is not re-checked against the new count.
    if (count == _menuCount)
        return;
    _menuCount = count;
    Q_EMIT menuCountChanged();
}

void SolidScaffoldModel::setWidth(double width)
{
    // This is an exact double comparison, so any different width counts as a change.
    if (width == _width)
        return;
    _width = width;
    Q_EMIT layoutChanged();
    // appBarChanged is emitted as well because wide() is passed to orderedButtons in rebuild. A
    // width crossing 600 can therefore move buttons between the bar and the overflow.
    Q_EMIT appBarChanged();
}

SolidScaffoldModel::StatusBarLayout SolidScaffoldModel::statusBarLayout() const
{
    // Below 600 the bar is Hidden, from 600 up to below 800 it is Medium, and from 800 it is Wide.
    // For example, 700 gives Medium and exactly 800 gives Wide. Hidden covers the same range where
    // wide() is false.
    if (_width < narrowBelow)
        return Hidden;
    return _width < statusWideFrom ? Medium : Wide;
}

void SolidScaffoldModel::setAppBar(SolidAppBarConfig *config)
{
    // _appBar is a QPointer, so after the old config was destroyed it reads as null; setting null
    // again then returns here.
    if (config == _appBar)
        return;
    if (_appBar)
        disconnect(_appBar, nullptr, this, nullptr);
    _appBar = config;
    // A null config is accepted; actions() then returns an empty list and no app action gets an
    // entry.
    if (config)
        connect(config, &SolidAppBarConfig::changed, this, &SolidScaffoldModel::appBarChanged);
    Q_EMIT appBarChanged();
}

void SolidScaffoldModel::setAboutName(const QString &name)
{
    if (name == _aboutName)
        return;
    _aboutName = name;
    // The name is part of aboutTooltip, which the About entry carries, so a new name needs a
    // rebuild.
    Q_EMIT appBarChanged();
}

std::vector<SolidAppBarAction> SolidScaffoldModel::actions() const
{
    // Returns a fresh vector each call. The list is empty when no config was set or when the
    // QPointer was cleared because the config was destroyed.
    return _appBar ? _appBar->actions() : std::vector<SolidAppBarAction>{};
}

std::optional<SolidActionEntry> SolidScaffoldModel::entryFor(const SolidAppBarActionItem &item, bool inOverflow) const
{
    const auto &theme = SolidThemeNotifier::instance();
    // The theme toggle takes its icon, label and tooltip from the theme notifier at call time, so
    // the rebuild that follows a theme change shows the new values.
    if (item.id == themeToggleName)
        return SolidActionEntry{ThemeToggle, item.id, theme.toggleIcon(), theme.toggleLabel(), theme.tooltip()};
    if (item.id == aboutButtonName)
        return SolidActionEntry{About, item.id, QStringLiteral("info_outline"), tr("About"), aboutTooltip()};
    // Any id that is neither the toggle, About, nor prefixed yields no entry, and rebuild skips
    // it.
    if (!item.id.startsWith(actionPrefix))
        return std::nullopt;
    bool isNumber = false;
    // The prefix is stripped before parsing. "action_1" parses to 1. "action_x" and a bare
    // "action_" leave isNumber false, and "action_-1" parses to -1, which the next check rejects.
    const int index = item.id.mid(actionPrefix.size()).toInt(&isNumber);
    const auto list = actions();
    // Indices are checked against the current action list. With two actions, for example,
    // "action_2" gets no entry.
    if (!isNumber || index < 0 || index >= int(list.size()))
        return std::nullopt;
    // The entry's id is AppAction + index, so trigger can map the id back to this action. The
    // stored id is kept alongside it.
    const SolidAppBarAction &action = list[size_t(index)];
    // In the overflow menu an app action shows as the refresh entry with its stored label.
    return SolidActionEntry{appActionId(index), item.id, inOverflow ? QStringLiteral("refresh") : action.icon,
                            inOverflow ? item.label : action.tooltip, action.tooltip};
}

void SolidScaffoldModel::rebuild()
{
    // Both passes read the same stored list: the bar's button ids come from orderedButtons, and
    // the overflow entries come from overflowItems.
    const auto &stored = SolidPreferencesNotifier::instance().appBarActions();
    std::vector<SolidActionEntry> buttons;
    // Only the id is filled in for bar buttons, because entryFor reads the item's label only for
    // overflow entries. Ids that get no entry are dropped without a gap.
    for (const QString &id : orderedButtons(stored, int(actions().size()), defaultOverflowIds(), wide())) {
        SolidAppBarActionItem item;
        item.id = id;
        if (auto entry = entryFor(item, false))
            buttons.push_back(std::move(*entry));
    }
    // The whole button list is replaced, not merged; the overflow list is then replaced the same
    // way.
    _buttons->setEntries(std::move(buttons));
    std::vector<SolidActionEntry> entries;
    // Overflow entries keep their stored items, so each shows the label stored for it.
    for (const auto &item : overflowItems(stored))
        if (auto entry = entryFor(item, true))
            entries.push_back(std::move(*entry));
    _overflow->setEntries(std::move(entries));
}

void SolidScaffoldModel::trigger(int id)
{
    // Dispatch by value: 0 toggles the theme, 1 asks the window for the about dialog, and 100 or
    // more runs app action id − 100. Ids from 2 to 99 and negative ids do nothing.
    if (id == ThemeToggle) {
        SolidThemeNotifier::instance().toggleTheme();
    } else if (id == About) {
        Q_EMIT aboutRequested();
    } else if (id >= AppAction) {
        const auto list = actions();
        // For example, id 101 gives index 1. Indices past the current action list, such as after
        // the config changed, and actions with an empty onPressed are ignored. The callback is
        // called on the copied list.
        const size_t index = size_t(id - AppAction);
        if (index < list.size() && list[index].onPressed)
            list[index].onPressed();
    }
}

bool SolidScaffoldModel::showOverflowButton() const
{
    // The overflow button appears only in the narrow layout and only when overflowItems finds
    // stored items. In the wide layout it stays hidden either way.
    return !wide() && !overflowItems(SolidPreferencesNotifier::instance().appBarActions()).empty();
}

bool SolidScaffoldModel::menuInBottomBar() const
{
    // This reads the preference on every call. The property is notified through appBarChanged,
    // which the preferences notifier's changed signal drives.
    return SolidPreferencesNotifier::instance().menuInBottomBarForScaffold();
}

// Read from the application object on each call, although the property is declared CONSTANT.
QString SolidScaffoldModel::appVersion() const { return QCoreApplication::applicationVersion(); }

// Until the window can log in, none of these texts may promise it, or a tap that does nothing.
QString SolidScaffoldModel::menuTooltip() const { return tr("**Menu**\n\nOpen the menu of pages."); }

QString SolidScaffoldModel::versionTooltip() const
{
    // The version from appVersion fills the %1 placeholder.
    return tr("**Version %1**\n\nThe version of the app you are running.").arg(appVersion());
}

QString SolidScaffoldModel::aboutTooltip() const
{
    // Falls back to the translated word "Application" while no about name is set.
    return tr("**About %1**\n\nTap here to view details about this application including version, copyright, and "
              "licensing information.")
        .arg(_aboutName.isEmpty() ? tr("Application") : _aboutName);
}

QString SolidScaffoldModel::loginTooltip() const
{
    // A fixed text that matches loggedIn(), which always returns false.
    return tr("**Login Status**\n\nYou are not logged in to a Solid Pod. Your feeds and the stories you "
              "keep are stored on this device.");
}

void SolidScaffoldModel::start()
{
    // Starts from index 0 and announces it, then replaces it with the remembered index when load
    // returns one that differs. load receives the menu count in effect at this call, so menuCount
    // should be set before start.
    _selectedIndex = 0;
    Q_EMIT selectedIndexChanged();
    if (const auto stored = SolidScaffoldLastIndex::load(_menuCount); stored && *stored != _selectedIndex) {
        _selectedIndex = *stored;
        Q_EMIT selectedIndexChanged();
    }
    // Stored settings are read after the selection is restored. The app bar's default layout is
    // set up from the current actions(), so the appBar should be assigned before start for its
    // actions to be included.
    SolidPreferencesNotifier::instance().initialize();
    SolidThemeNotifier::instance().initialize();
    SolidAppBarActionsManager::initializeIfNeeded(actions(), defaultOverflowIds());
}

void SolidScaffoldModel::select(int index)
{
    // Negative indices and indices at or past menuCount are ignored; with a count of 0, every
    // index is ignored.
    if (index < 0 || index >= _menuCount)
        return;
    if (index != _selectedIndex) {
        _selectedIndex = index;
        Q_EMIT selectedIndexChanged();
    }
    // The index is saved even when it was already selected.
    SolidScaffoldLastIndex::save(index);
}

} // namespace trellis

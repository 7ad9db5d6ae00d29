// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/preferences_notifier.h"

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/preference_store.h"
#include "trellis/src/utils/logging.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>

namespace trellis {

namespace {
// Keeps the shell's preferences in memory and mirrors them to the preference store. initialize
// reads the theme switches, the menu position and the stored app-bar list once. setAppBarActions
// merges the shell's current buttons with that list, and store writes the list back as JSON.
// Stored button text read before any known defaults exist waits in _pendingStoredActions until the
// first setAppBarActions applies it. The free functions work out the needed list, the visible
// buttons and the overflow menu from a stored list alone; only initializeIfNeeded hands its list
// to the notifier, on a later event-loop pass.
const QString actionsKey = QStringLiteral("trellis_appbar_actions");
const QString bottomBarKey = QStringLiteral("trellis_menu_in_bottom_bar");

// Ids of app-supplied actions come from their position: the third action is "action_2".
QString actionId(int i) { return QStringLiteral("action_") + QString::number(i); }

// These ids never appear in the overflow menu, whatever their stored flags say.
bool hiddenId(const QString &id)
{
    return id == QStringLiteral("logout") || id == QStringLiteral("notifications")
           || id == QStringLiteral("invite_others");
}

// Returns the first item with that id, or null; the pointer points into the vector and is only
// good while that vector is left unchanged.
const SolidAppBarActionItem *findItem(const std::vector<SolidAppBarActionItem> &list, const QString &id)
{
    for (const auto &item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}
} // namespace

SolidPreferencesNotifier &SolidPreferencesNotifier::instance()
{
    // Created on first use and kept for the rest of the process.
    static auto *notifier = new SolidPreferencesNotifier;
    return *notifier;
}

void SolidPreferencesNotifier::initialize()
{
    // Later calls do nothing, so reading the store again needs resetForTest first.
    if (_initialized)
        return;
    try {
        auto &store = platform::PreferenceStore::instance();
        _light = store.getBool(QStringLiteral("trellis_light_mode_enabled")).value_or(true);
        _dark = store.getBool(QStringLiteral("trellis_dark_mode_enabled")).value_or(true);
        _system = store.getBool(QStringLiteral("trellis_system_mode_enabled")).value_or(true);
        _smart = store.getBool(QStringLiteral("trellis_smart_toggle")).value_or(true);
        // Left as none when nothing is stored, so the getter's fallback of true applies.
        _menuInBottomBar = store.getBool(bottomBarKey);
        std::vector<SolidAppBarActionItem> items;
        if (const auto text = store.getString(actionsKey)) {
            // Stored items can only be matched against known defaults, so before the shell has
            // given any, the text waits for setAppBarActions.
            if (_knownDefaults.empty())
                _pendingStoredActions = *text;
            else
                items = parse(*text);
        }
        // An empty or unusable stored list falls back to the known defaults, which may themselves
        // be empty.
        _actions = items.empty() ? _knownDefaults : std::move(items);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidPreferencesNotifier] Error initializing preferences:" << e.what();
    }
    // Marked initialized and announced even after a failure, so a failing store is not read again;
    // fields read before the failure keep their new values.
    _initialized = true;
    Q_EMIT changed();
}

std::vector<SolidAppBarActionItem> SolidPreferencesNotifier::parse(const QString &text) const
{
    std::vector<SolidAppBarActionItem> items;
    try {
        // Any exception below, from malformed text to a field of the wrong type, drops the whole
        // list, not just the bad element.
        const auto json = platform::parseJson(text);
        if (!json.is_array())
            throw platform::TypeError(QStringLiteral("not a JSON array"));
        for (const auto &element : json) {
            if (!element.is_object() || !element.contains("id") || !element["id"].is_string())
                continue;
            // Ids the shell does not currently know are skipped, so buttons that no longer exist
            // fall out of the stored list.
            const auto *known = findItem(_knownDefaults, QString::fromStdString(element["id"].get<std::string>()));
            if (!known)
                continue;
            // Starting from the known default restores the icon, which store does not write.
            SolidAppBarActionItem item = *known;
            item.label = element.contains("label") && element["label"].is_string()
                             ? QString::fromStdString(element["label"].get<std::string>())
                             : known->label;
            // Missing flags take these defaults: not in overflow, visible, order 0.
            item.showInOverflow = element.value("showInOverflow", false);
            item.isVisible = element.value("isVisible", true);
            item.order = element.value("order", 0);
            items.push_back(std::move(item));
        }
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidPreferencesNotifier] Error parsing stored AppBar actions:" << e.what();
        return {};
    }
    return items;
}

void SolidPreferencesNotifier::setAppBarActions(std::vector<SolidAppBarActionItem> list)
{
    // Known defaults only grow: the first item seen with an id stays, and later items with the
    // same id are ignored.
    for (const auto &item : list)
        if (!findItem(_knownDefaults, item.id))
            _knownDefaults.push_back(item);
    // The held-back text is parsed once, now that its ids can be matched; it is dropped even when
    // parsing yields nothing.
    if (_pendingStoredActions && !_knownDefaults.empty()) {
        const auto stored = parse(*_pendingStoredActions);
        _pendingStoredActions.reset();
        if (!stored.empty()) {
            // Only the stored flags and order carry over; labels and icons stay as the shell gave
            // them.
            for (auto &item : list)
                if (const auto *s = findItem(stored, item.id)) {
                    item.showInOverflow = s->showInOverflow;
                    item.isVisible = s->isVisible;
                    item.order = s->order;
                }
            // Stable, so equal orders keep the shell's sequence: if theme_toggle gets stored order
            // 1 and action_0 keeps its own order 1, theme_toggle stays first.
            std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
        }
    }
    _actions = std::move(list);
    // Every call rewrites the store, even when the list did not change.
    store();
    Q_EMIT changed();
}

void SolidPreferencesNotifier::store()
{
    try {
        auto &prefs = platform::PreferenceStore::instance();
        // An empty list is stored as no key at all, which initialize reads as "use the known
        // defaults".
        if (_actions.empty()) {
            prefs.remove(actionsKey);
            return;
        }
        // Icons are not written; parse takes them from the known defaults.
        platform::Json array = platform::Json::array();
        for (const auto &item : _actions) {
            platform::Json o = platform::Json::object();
            o["id"] = item.id.toStdString();
            o["label"] = item.label.toStdString();
            o["showInOverflow"] = item.showInOverflow;
            o["isVisible"] = item.isVisible;
            o["order"] = item.order;
            array.push_back(std::move(o));
        }
        prefs.setString(actionsKey, QString::fromStdString(array.dump()));
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidPreferencesNotifier] Error saving AppBar actions:" << e.what();
    }
}

void SolidPreferencesNotifier::setMenuInBottomBar(std::optional<bool> value)
{
    // Equal values, including none against none, change nothing and send no signal.
    if (value == _menuInBottomBar)
        return;
    _menuInBottomBar = value;
    try {
        auto &prefs = platform::PreferenceStore::instance();
        // None removes the key, so the next run falls back to true.
        if (value)
            prefs.setBool(bottomBarKey, *value);
        else
            prefs.remove(bottomBarKey);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidPreferencesNotifier] Error saving menu layout preference:" << e.what();
    }
    // Memory and listeners are updated even when saving failed.
    Q_EMIT changed();
}

void SolidPreferencesNotifier::resetForTest()
{
    // Sends no changed signal; the next initialize reads the store afresh and announces the
    // result.
    _initialized = false;
    _light = _dark = _system = _smart = true;
    _menuInBottomBar.reset();
    _actions.clear();
    _knownDefaults.clear();
    _pendingStoredActions.reset();
}

namespace SolidAppBarActionsManager {

std::optional<std::vector<SolidAppBarActionItem>> neededList(const std::vector<SolidAppBarActionItem> &stored,
                                                             const std::vector<SolidAppBarAction> &actions,
                                                             const QSet<QString> &defaultOverflowIds)
{
    // The ids the app bar expects right now: theme_toggle, one action_N per action, then about.
    QStringList ids{QStringLiteral("theme_toggle")};
    for (int i = 0; i < int(actions.size()); ++i)
        ids << actionId(i);
    ids << QStringLiteral("about");

    // An empty stored list never counts as complete.
    const bool complete =
        !stored.empty() && std::all_of(ids.begin(), ids.end(), [&](const QString &id) { return findItem(stored, id); });
    if (complete) {
        auto list = stored;
        bool changed = false;
        for (auto &item : list)
            if (defaultOverflowIds.contains(item.id) && !item.showInOverflow) {
                item.showInOverflow = true;
                changed = true;
            }
        // None tells the caller that the stored list can stay as it is.
        return changed ? std::optional(list) : std::nullopt;
    }

    struct Ranked {
        SolidAppBarActionItem item;
        int rank;
    };
    std::vector<Ranked> defaults;
    defaults.push_back(
        {{QStringLiteral("theme_toggle"), QStringLiteral("Theme Toggle"), QStringLiteral("brightness_6")}, 0});
    for (int i = 0; i < int(actions.size()); ++i)
        defaults.push_back({{actionId(i), actions[size_t(i)].tooltip, QStringLiteral("refresh")}, 100 + i});
    defaults.push_back({{QStringLiteral("about"), QStringLiteral("About"), QStringLiteral("info_outline")}, 900});
    std::stable_sort(defaults.begin(), defaults.end(), [](const auto &a, const auto &b) { return a.rank < b.rank; });
    std::vector<SolidAppBarActionItem> made;
    for (size_t i = 0; i < defaults.size(); ++i) {
        auto item = defaults[i].item;
        item.showInOverflow = defaultOverflowIds.contains(item.id);
        // Orders follow position, with about pushed far to the end: with two actions they are
        // theme_toggle 0, action_0 1, action_1 2, about 999999.
        item.order = item.id == QStringLiteral("about") ? 999999 : int(i);
        made.push_back(std::move(item));
    }
    if (stored.empty())
        return made;
    auto list = stored;
    // Missing buttons go after the highest stored order: if stored orders reach 3, two missing
    // buttons get 4 and 5. Stored items whose ids are no longer expected are kept.
    int next = std::max_element(stored.begin(), stored.end(), [](const auto &a, const auto &b) {
                   return a.order < b.order;
               })->order;
    for (auto item : made)
        if (!findItem(stored, item.id)) {
            item.order = ++next;
            list.push_back(std::move(item));
        }
    return list;
}

void initializeIfNeeded(const std::vector<SolidAppBarAction> &actions, const QSet<QString> &defaultOverflowIds)
{
    auto &prefs = SolidPreferencesNotifier::instance();
    if (auto list = neededList(prefs.appBarActions(), actions, defaultOverflowIds))
        // Not while the app bar is being built: nothing may notify in the middle of a frame.
        QTimer::singleShot(0, &prefs, [list = std::move(*list)]() mutable {
            SolidPreferencesNotifier::instance().setAppBarActions(std::move(list));
        });
}

} // namespace SolidAppBarActionsManager

QStringList orderedButtons(const std::vector<SolidAppBarActionItem> &stored, int actionCount,
                           const QSet<QString> &defaultOverflowIds, bool wide)
{
    struct Button {
        QString id;
        int rank;
    };
    std::vector<Button> buttons;
    // A button without stored settings is visible, takes its overflow mark from defaultOverflowIds
    // and ranks by defaultRank.
    auto consider = [&](const QString &id, int defaultRank) {
        const auto *item = findItem(stored, id);
        const bool visible = item ? item->isVisible : true;
        const bool inOverflow = item ? item->showInOverflow : defaultOverflowIds.contains(id);
        // On a wide window, overflow buttons still show in the bar; only narrow windows leave them
        // out.
        if (!visible || (!wide && inOverflow))
            return;
        // A stored order wins over the default rank, so the user's reordering applies.
        buttons.push_back({id, item ? item->order : defaultRank});
    };
    consider(QStringLiteral("theme_toggle"), 0);
    for (int i = 0; i < actionCount; ++i)
        consider(actionId(i), 100 + i);
    consider(QStringLiteral("about"), 999999);
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto &a, const auto &b) { return a.rank < b.rank; });
    QStringList ids;
    for (const auto &b : buttons)
        ids << b.id;
    return ids;
}

std::vector<SolidAppBarActionItem> overflowItems(const std::vector<SolidAppBarActionItem> &stored)
{
    std::vector<SolidAppBarActionItem> items;
    for (const auto &item : stored)
        if (item.isVisible && item.showInOverflow && !hiddenId(item.id))
            items.push_back(item);
    // Stable, so items with equal orders keep their stored sequence.
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.order < b.order; });
    return items;
}

} // namespace trellis

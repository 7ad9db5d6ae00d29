// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace trellis {

// The stored settings of one app-bar button.
struct SolidAppBarActionItem {
    QString id;
    QString label;
    QString icon;
    bool showInOverflow = false;
    bool isVisible = true;
    int order = 0;
};

// An app-supplied app-bar button, as the shell shows it, and what pressing it does.
struct SolidAppBarAction {
    QString icon;
    QString tooltip;
    std::function<void()> onPressed = {};
};

// The shell's stored preferences: which app-bar buttons show, in which order and whether in
// the overflow menu ("trellis_appbar_actions"), and where the menu sits on narrow windows.
// Stored button settings can only be matched once the shell has told which buttons exist
// (knownDefaults); until then the stored text is held back.
class SolidPreferencesNotifier : public QObject {
    Q_OBJECT
public:
    static SolidPreferencesNotifier &instance();

    bool initialized() const { return _initialized; }
    void initialize();

    const std::vector<SolidAppBarActionItem> &appBarActions() const { return _actions; }
    const std::vector<SolidAppBarActionItem> &knownDefaults() const { return _knownDefaults; }
    void setAppBarActions(std::vector<SolidAppBarActionItem> list);

    bool menuInBottomBarForScaffold() const { return _menuInBottomBar.value_or(true); }
    void setMenuInBottomBar(std::optional<bool> value);

    bool lightEnabled() const { return _light; }
    bool darkEnabled() const { return _dark; }
    bool systemEnabled() const { return _system; }
    bool smartToggle() const { return _smart; }

    // Forgets everything read, so that the next initialize() reads the store again.
    void resetForTest();

Q_SIGNALS:
    void changed();

private:
    SolidPreferencesNotifier() = default;
    std::vector<SolidAppBarActionItem> parse(const QString &text) const;
    void store();

    bool _initialized = false;
    bool _light = true, _dark = true, _system = true, _smart = true;
    std::optional<bool> _menuInBottomBar;
    std::vector<SolidAppBarActionItem> _actions;
    std::vector<SolidAppBarActionItem> _knownDefaults;
    std::optional<QString> _pendingStoredActions;
};

namespace SolidAppBarActionsManager {
// The button list the app bar needs when the stored one lacks some of the current buttons
// (or some default overflow marks); none when the stored list can stay as it is.
std::optional<std::vector<SolidAppBarActionItem>> neededList(const std::vector<SolidAppBarActionItem> &stored,
                                                             const std::vector<SolidAppBarAction> &actions,
                                                             const QSet<QString> &defaultOverflowIds);
// Hands the needed list, if any, to the preferences once the current frame is drawn.
void initializeIfNeeded(const std::vector<SolidAppBarAction> &actions, const QSet<QString> &defaultOverflowIds);
} // namespace SolidAppBarActionsManager

// The app bar's buttons by id ("theme_toggle", "action_0", ..., "about") in the order they
// show, given the stored settings and whether the window is wide.
QStringList orderedButtons(const std::vector<SolidAppBarActionItem> &stored, int actionCount,
                           const QSet<QString> &defaultOverflowIds, bool wide);
// The overflow menu's items: visible, marked for overflow, by order; the ids the shell
// never shows are left out.
std::vector<SolidAppBarActionItem> overflowItems(const std::vector<SolidAppBarActionItem> &stored);

} // namespace trellis

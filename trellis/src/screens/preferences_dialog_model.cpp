// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/preferences_dialog_model.h"

#include "trellis/src/services/skip_login.h"
#include "trellis/src/services/window_size.h"
#include "trellis/src/utils/logging.h"

#include <QVariantMap>
#include <algorithm>

namespace trellis {

// A function-local static gives one set of hooks for every dialog, built on first use; because a
// reference is returned, callers can replace single hooks.
SolidPreferencesDialogModel::SkipLogin &SolidPreferencesDialogModel::skipLogin()
{
    static SkipLogin hooks{[] { return SolidSkipLogin::defaultChoice(); }, [] { return SolidSkipLogin::skipping(); },
                           [](bool skip) { SolidSkipLogin::setSkipping(skip); }};
    return hooks;
}

SolidPreferencesDialogModel::SolidPreferencesDialogModel(QObject *parent) : QObject(parent) {}

bool SolidPreferencesDialogModel::hasLoginSection() const
{
    const SkipLogin &hooks = skipLogin();
    // The section is offered only when all three hooks are set and the configured default holds a
    // value; a default of nullopt hides it.
    return hooks.configuredDefault && hooks.configuredDefault().has_value() && hooks.setSkipping && hooks.skipping;
}

QVariantList SolidPreferencesDialogModel::buttons() const
{
    QVariantList list;
    for (const SolidAppBarActionItem &item : _items) {
        // A label that already begins with the bold marker is used as its tooltip as it stands;
        // any other is wrapped, so "Logout" gives "**Logout**".
        const QString tip = item.label.startsWith(QStringLiteral("**"))
                                ? item.label
                                : QStringLiteral("**") + item.label + QStringLiteral("**");
        list << QVariantMap{{QStringLiteral("id"), item.id},
                            {QStringLiteral("label"), item.label},
                            {QStringLiteral("icon"), item.icon},
                            {QStringLiteral("tooltip"), tip},
                            {QStringLiteral("isVisible"), item.isVisible},
                            {QStringLiteral("showInOverflow"), item.showInOverflow}};
    }
    return list;
}

// Discards any unsaved edits by reading the stored settings again.
void SolidPreferencesDialogModel::start()
{
    auto &preferences = SolidPreferencesNotifier::instance();
    preferences.initialize();
    _items = preferences.appBarActions();
    _menuInBottomBar = preferences.menuInBottomBarForScaffold();
    // Showing the login page is the inverse of the current skip choice, and false whenever there
    // is no login section.
    _showLoginPage = hasLoginSection() && !skipLogin().skipping();
    auto &window = SolidWindowSize::instance();
    // A saved size wins over the window's current size; with neither, both fields start empty,
    // which save then refuses.
    const std::optional<QSizeF> size = window.saved() ? window.saved() : window.current();
    // Sizes are rounded, so a width of 1023.6 shows as "1024".
    _width = size ? QString::number(qRound(size->width())) : QString();
    _height = size ? QString::number(qRound(size->height())) : QString();
    _remember = window.remembering();
    _widthError.clear();
    _heightError.clear();
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::setMenuInBottomBar(bool value)
{
    _menuInBottomBar = value;
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::setShowLoginPage(bool value)
{
    _showLoginPage = value;
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::setWidthText(const QString &text)
{
    _width = text;
    // Editing a field clears its error until the next save checks it again.
    _widthError.clear();
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::setHeightText(const QString &text)
{
    _height = text;
    _heightError.clear();
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::setRemember(bool value)
{
    _remember = value;
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::renumber()
{
    // Keeps each item's order equal to its position after any reordering.
    for (size_t i = 0; i < _items.size(); ++i)
        _items[i].order = int(i);
}

void SolidPreferencesDialogModel::move(int from, int to)
{
    const int count = int(_items.size());
    // Out-of-range indices and a move onto the same place change nothing.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    SolidAppBarActionItem item = _items[size_t(from)];
    _items.erase(_items.begin() + from);
    // The insert index counts positions after the removal: moving from 0 to 2 in A, B, C gives B,
    // C, A.
    _items.insert(_items.begin() + to, item);
    renumber();
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::toggleVisible(int index)
{
    if (index < 0 || index >= int(_items.size()))
        return;
    _items[size_t(index)].isVisible = !_items[size_t(index)].isVisible;
    Q_EMIT changed();
}

void SolidPreferencesDialogModel::toggleOverflow(int index)
{
    if (index < 0 || index >= int(_items.size()))
        return;
    _items[size_t(index)].showInOverflow = !_items[size_t(index)].showInOverflow;
    Q_EMIT changed();
}

// The rank restoreDefaults sorts by: theme_toggle 0, "action_N" 100 plus N (action_3 gives 103, a
// non-numeric suffix gives 100), logout 800, about 900 and any other id 200.
int SolidPreferencesDialogModel::defaultRank(const QString &id)
{
    if (id == QLatin1String("theme_toggle"))
        return 0;
    if (id.startsWith(QLatin1String("action_"))) {
        bool ok = false;
        const int i = id.mid(7).toInt(&ok);
        return 100 + (ok ? i : 0);
    }
    if (id == QLatin1String("logout"))
        return 800;
    if (id == QLatin1String("about"))
        return 900;
    return 200;
}

void SolidPreferencesDialogModel::restoreDefaults()
{
    for (SolidAppBarActionItem &item : _items) {
        item.isVisible = true;
        item.showInOverflow = false;
    }
    // A stable sort keeps items of equal rank, such as several other ids, in their current order.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const auto &a, const auto &b) { return defaultRank(a.id) < defaultRank(b.id); });
    renumber();
    _menuInBottomBar = true;
    const std::optional<bool> skipDefault =
        skipLogin().configuredDefault ? skipLogin().configuredDefault() : std::optional<bool>();
    // Without a configured default, the login page is shown.
    _showLoginPage = !skipDefault.value_or(false);
    // The window size is reset at once, as the dialog promises, whether or not it is saved.
    auto &window = SolidWindowSize::instance();
    window.forget();
    window.setRemembering(true);
    _remember = true;
    _widthError.clear();
    _heightError.clear();
    Q_EMIT changed();
}

QString SolidPreferencesDialogModel::sizeError(const QString &text) const
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return tr("A number is needed");
    // The number is read after trimming; the message gives the minimum as a whole number.
    if (value < SolidWindowSize::minimumSide)
        return tr("At least %1").arg(int(SolidWindowSize::minimumSide));
    return {};
}

bool SolidPreferencesDialogModel::save()
{
    // Both fields are checked before anything is stored, so a bad size stores nothing.
    _widthError = sizeError(_width);
    _heightError = sizeError(_height);
    Q_EMIT changed();
    if (!_widthError.isEmpty() || !_heightError.isEmpty())
        return false;
    auto &window = SolidWindowSize::instance();
    try {
        // Remembering is set before the resize; if resize refuses the size, save returns false
        // before the login choice and the buttons are stored.
        window.setRemembering(_remember);
        if (!window.resize(QSizeF(_width.trimmed().toDouble(), _height.trimmed().toDouble())))
            return false;
    } catch (const std::exception &e) {
        qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidPreferencesDialog] window size not stored: ")
                                           + QString::fromUtf8(e.what());
    }
    // Without a login section, the skip choice is left as it is stored.
    if (hasLoginSection())
        skipLogin().setSkipping(!_showLoginPage);
    auto &preferences = SolidPreferencesNotifier::instance();
    preferences.setAppBarActions(_items);
    preferences.setMenuInBottomBar(_menuInBottomBar);
    return true;
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/scaffold_model.h"

#include "trellis/src/services/scaffold_last_index.h"
#include "trellis/src/services/theme_notifier.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace trellis {

SolidScaffoldModel::SolidScaffoldModel(QObject *parent) : QObject(parent)
{
    connect(&SolidPreferencesNotifier::instance(), &SolidPreferencesNotifier::changed, this,
            &SolidScaffoldModel::appBarChanged);
    connect(&SolidThemeNotifier::instance(), &SolidThemeNotifier::changed, this, &SolidScaffoldModel::appBarChanged);
}

const QSet<QString> &SolidScaffoldModel::defaultOverflowIds()
{
    // The app starts with no button in the overflow menu.
    static const QSet<QString> none;
    return none;
}

void SolidScaffoldModel::setMenuCount(int count)
{
    if (count == _menuCount)
        return;
    _menuCount = count;
    Q_EMIT menuCountChanged();
}

void SolidScaffoldModel::setWidth(double width)
{
    if (width == _width)
        return;
    _width = width;
    Q_EMIT layoutChanged();
    Q_EMIT appBarChanged();
}

SolidScaffoldModel::StatusBarLayout SolidScaffoldModel::statusBarLayout() const
{
    if (_width < narrowBelow)
        return Hidden;
    return _width < statusWideFrom ? Medium : Wide;
}

void SolidScaffoldModel::setAppActions(const QVariantList &actions)
{
    _appActions = actions;
    Q_EMIT appBarChanged();
}

std::vector<SolidAppBarAction> SolidScaffoldModel::actions() const
{
    std::vector<SolidAppBarAction> list;
    for (const QVariant &v : _appActions) {
        const QVariantMap m = v.toMap();
        list.push_back({m.value(QStringLiteral("icon")).toString(), m.value(QStringLiteral("tooltip")).toString()});
    }
    return list;
}

QStringList SolidScaffoldModel::appBarButtons() const
{
    return orderedButtons(SolidPreferencesNotifier::instance().appBarActions(), int(_appActions.size()),
                          defaultOverflowIds(), wide());
}

QVariantList SolidScaffoldModel::overflowEntries() const
{
    const auto &theme = SolidThemeNotifier::instance();
    QVariantList entries;
    for (const auto &item : overflowItems(SolidPreferencesNotifier::instance().appBarActions())) {
        QVariantMap entry{{QStringLiteral("id"), item.id}};
        if (item.id == QStringLiteral("theme_toggle")) {
            entry[QStringLiteral("icon")] = theme.toggleIcon();
            entry[QStringLiteral("label")] = theme.toggleLabel();
        } else if (item.id == QStringLiteral("about")) {
            entry[QStringLiteral("icon")] = QStringLiteral("info_outline");
            entry[QStringLiteral("label")] = QStringLiteral("About");
        } else {
            entry[QStringLiteral("icon")] = QStringLiteral("refresh");
            entry[QStringLiteral("label")] = item.label;
        }
        entries << entry;
    }
    return entries;
}

bool SolidScaffoldModel::showOverflowButton() const
{
    return !wide() && !overflowItems(SolidPreferencesNotifier::instance().appBarActions()).empty();
}

bool SolidScaffoldModel::menuInBottomBar() const
{
    return SolidPreferencesNotifier::instance().menuInBottomBarForScaffold();
}

QString SolidScaffoldModel::appVersion() const { return QCoreApplication::applicationVersion(); }

// Until the window can log in, none of these texts may promise it, or a tap that does nothing.
QString SolidScaffoldModel::menuTooltip() const { return tr("**Menu**\n\nOpen the menu of pages."); }

QString SolidScaffoldModel::versionTooltip() const
{
    return tr("**Version %1**\n\nThe version of the app you are running.").arg(appVersion());
}

QString SolidScaffoldModel::loginTooltip() const
{
    return tr("**Login Status**\n\nYou are not logged in to a Solid Pod. Your feeds and the stories you "
              "keep are stored on this device.");
}

void SolidScaffoldModel::start()
{
    _selectedIndex = 0;
    Q_EMIT selectedIndexChanged();
    if (const auto stored = SolidScaffoldLastIndex::load(_menuCount); stored && *stored != _selectedIndex) {
        _selectedIndex = *stored;
        Q_EMIT selectedIndexChanged();
    }
    SolidPreferencesNotifier::instance().initialize();
    SolidThemeNotifier::instance().initialize();
    SolidAppBarActionsManager::initializeIfNeeded(actions(), defaultOverflowIds());
}

void SolidScaffoldModel::select(int index)
{
    if (index < 0 || index >= _menuCount)
        return;
    if (index != _selectedIndex) {
        _selectedIndex = index;
        Q_EMIT selectedIndexChanged();
    }
    SolidScaffoldLastIndex::save(index);
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trellis/src/services/preferences_notifier.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace trellis {

// What SolidScaffold decides: the layout for its width, the selected destination (and
// remembering it), the app bar's buttons and overflow menu, the login state it shows.
class SolidScaffoldModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidScaffoldModel)
    Q_PROPERTY(int menuCount READ menuCount WRITE setMenuCount NOTIFY menuCountChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged)
    Q_PROPERTY(StatusBarLayout statusBarLayout READ statusBarLayout NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList appActions READ appActions WRITE setAppActions NOTIFY appBarChanged)
    Q_PROPERTY(QStringList appBarButtons READ appBarButtons NOTIFY appBarChanged)
    Q_PROPERTY(QVariantList overflowEntries READ overflowEntries NOTIFY appBarChanged)
    Q_PROPERTY(bool showOverflowButton READ showOverflowButton NOTIFY appBarChanged)
    Q_PROPERTY(bool menuInBottomBar READ menuInBottomBar NOTIFY appBarChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(bool loggedIn READ loggedIn CONSTANT)
    Q_PROPERTY(QString menuIcon READ menuIcon CONSTANT)
    Q_PROPERTY(QString menuTooltip READ menuTooltip CONSTANT)
    Q_PROPERTY(QString versionTooltip READ versionTooltip CONSTANT)
    Q_PROPERTY(QString loginLabel READ loginLabel CONSTANT)
    Q_PROPERTY(QString loginTooltip READ loginTooltip CONSTANT)
public:
    enum StatusBarLayout { Hidden, Medium, Wide };
    Q_ENUM(StatusBarLayout)

    static constexpr double narrowBelow = 600;
    static constexpr double statusWideFrom = 800;

    explicit SolidScaffoldModel(QObject *parent = nullptr);

    int menuCount() const { return _menuCount; }
    void setMenuCount(int count);
    int selectedIndex() const { return _selectedIndex; }
    double width() const { return _width; }
    void setWidth(double width);
    bool wide() const { return _width >= narrowBelow; }
    StatusBarLayout statusBarLayout() const;

    QVariantList appActions() const { return _appActions; }
    void setAppActions(const QVariantList &actions);
    QStringList appBarButtons() const;
    QVariantList overflowEntries() const;
    bool showOverflowButton() const;
    bool menuInBottomBar() const;

    QString appVersion() const;
    // Logging in is a later addition to this shell; until then nobody is.
    bool loggedIn() const { return false; }
    QString menuIcon() const { return QStringLiteral("menu"); }
    QString menuTooltip() const;
    QString versionTooltip() const;
    QString loginLabel() const { return tr("Not Logged In"); }
    QString loginTooltip() const;

    // Selects the first destination, then the remembered one, and reads the stored settings.
    Q_INVOKABLE void start();
    Q_INVOKABLE void select(int index);

Q_SIGNALS:
    void menuCountChanged();
    void selectedIndexChanged();
    void layoutChanged();
    void appBarChanged();

private:
    std::vector<SolidAppBarAction> actions() const;
    static const QSet<QString> &defaultOverflowIds();

    int _menuCount = 0;
    int _selectedIndex = 0;
    double _width = 0;
    QVariantList _appActions;
};

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trellis/src/services/preferences_notifier.h"
#include "trellis/src/widgets/action_list_model.h"

#include <QObject>
#include <QPointer>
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
    Q_PROPERTY(trellis::SolidAppBarConfig *appBar READ appBar WRITE setAppBar NOTIFY appBarChanged)
    Q_PROPERTY(QString aboutName READ aboutName WRITE setAboutName NOTIFY appBarChanged)
    Q_PROPERTY(trellis::SolidActionListModel *buttons READ buttons CONSTANT)
    Q_PROPERTY(trellis::SolidActionListModel *overflow READ overflow CONSTANT)
    Q_PROPERTY(bool showOverflowButton READ showOverflowButton NOTIFY appBarChanged)
    Q_PROPERTY(bool menuInBottomBar READ menuInBottomBar NOTIFY appBarChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(bool loggedIn READ loggedIn CONSTANT)
    Q_PROPERTY(QString menuIcon READ menuIcon CONSTANT)
    Q_PROPERTY(QString menuTooltip READ menuTooltip CONSTANT)
    Q_PROPERTY(QString versionTooltip READ versionTooltip CONSTANT)
    Q_PROPERTY(QString aboutTooltip READ aboutTooltip NOTIFY appBarChanged)
    Q_PROPERTY(QString loginLabel READ loginLabel CONSTANT)
    Q_PROPERTY(QString loginTooltip READ loginTooltip CONSTANT)
public:
    enum StatusBarLayout { Hidden, Medium, Wide };
    Q_ENUM(StatusBarLayout)
    // The ids of the app bar's buttons and overflow entries; app action i is AppAction + i.
    enum Button { ThemeToggle = 0, About = 1, AppAction = 100 };
    Q_ENUM(Button)
    static int appActionId(int index) { return AppAction + index; }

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

    SolidAppBarConfig *appBar() const { return _appBar; }
    void setAppBar(SolidAppBarConfig *config);
    QString aboutName() const { return _aboutName; }
    void setAboutName(const QString &name);
    // The buttons the app bar shows now, in order, and the overflow menu's entries.
    SolidActionListModel *buttons() const { return _buttons; }
    SolidActionListModel *overflow() const { return _overflow; }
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
    QString aboutTooltip() const;

    // Selects the first destination, then the remembered one, and reads the stored settings.
    Q_INVOKABLE void start();
    Q_INVOKABLE void select(int index);
    // Runs the button or overflow entry of that id; the about dialog is the window's to open.
    Q_INVOKABLE void trigger(int id);

Q_SIGNALS:
    void menuCountChanged();
    void selectedIndexChanged();
    void layoutChanged();
    void appBarChanged();
    void aboutRequested();

private:
    std::vector<SolidAppBarAction> actions() const;
    static const QSet<QString> &defaultOverflowIds();
    // The entry for a stored button id; none for ids this shell does not show.
    std::optional<SolidActionEntry> entryFor(const SolidAppBarActionItem &item, bool inOverflow) const;
    void rebuild();

    int _menuCount = 0;
    int _selectedIndex = 0;
    double _width = 0;
    QPointer<SolidAppBarConfig> _appBar;
    QString _aboutName;
    SolidActionListModel *_buttons;
    SolidActionListModel *_overflow;
};

} // namespace trellis

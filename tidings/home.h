// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trellis/src/widgets/action_list_model.h"
#include "trellis/src/widgets/menu_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tidings {

// What the app hands the shell: its five destinations, its one app-bar button, the about
// dialog, and the work behind the keyboard shortcuts.
class Home : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Home)
    QML_SINGLETON
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString applicationTitle READ applicationTitle CONSTANT)
    Q_PROPERTY(trellis::SolidMenuModel *menu READ menu CONSTANT)
    Q_PROPERTY(trellis::SolidAppBarConfig *appBar READ appBar CONSTANT)
    Q_PROPERTY(QString aboutName READ aboutName CONSTANT)
    Q_PROPERTY(QString aboutLegalese READ aboutLegalese CONSTANT)
    Q_PROPERTY(QString aboutText READ aboutText CONSTANT)
    Q_PROPERTY(QString licences READ licences CONSTANT)
    Q_PROPERTY(QUrl appIcon READ appIcon CONSTANT)
    Q_PROPERTY(int feedsIndex READ feedsIndex CONSTANT)
    Q_PROPERTY(QString loginTitle READ loginTitle CONSTANT)
    Q_PROPERTY(QString defaultServer READ defaultServer CONSTANT)
    Q_PROPERTY(QString oidcClientId READ oidcClientId CONSTANT)
    Q_PROPERTY(QStringList redirectUris READ redirectUris CONSTANT)
    Q_PROPERTY(QString readmeLink READ readmeLink CONSTANT)
    Q_PROPERTY(QString loginTooltip READ loginTooltip CONSTANT)
    Q_PROPERTY(QString registerTooltip READ registerTooltip CONSTANT)
    Q_PROPERTY(QUrl loginImage READ loginImage CONSTANT)
public:
    static Home *create(QQmlEngine *, QJSEngine *);

    static QString title() { return tr("Tidings"); }
    static QString applicationTitle() { return tr("Tidings - Privacy-First News Feeds"); }
    static std::vector<trellis::SolidMenuItem> menuItems();
    static std::vector<trellis::SolidAppBarAction> appActions();
    trellis::SolidMenuModel *menu() const { return _menu; }
    trellis::SolidAppBarConfig *appBar() const { return _appBar; }
    static QString aboutName();
    static QString aboutLegalese();
    static QString aboutText();
    static QString licences();
    static QUrl appIcon() { return QUrl(QStringLiteral("qrc:/qt/qml/Tidings/images/app_icon.svg")); }
    // The about text as the dialog renders it: every line without its leading blanks.
    static QString aboutMarkdown(const QString &text);

    // The destination Feeds, where the note about failed feeds and Ctrl+F lead.
    static int feedsIndex() { return 4; }

    // What the login screen is given: the pod server offered first, how the app introduces
    // itself to the identity provider, and the texts of its two buttons.
    static QString loginTitle() { return aboutName(); }
    static QString defaultServer();
    static QString oidcClientId();
    static QStringList redirectUris();
    static QString readmeLink() { return QStringLiteral("https://github.com/larkwell/tidings#readme"); }
    static QString loginTooltip();
    static QString registerTooltip();
    static QUrl loginImage() { return QUrl(QStringLiteral("qrc:/qt/qml/Tidings/images/app_image.svg")); }

    Q_INVOKABLE void refresh();
    // The home screen was shown: with a session, the four lists sync with the pod.
    Q_INVOKABLE void shown();
    // From the note about feeds that failed: Feeds says why.
    Q_INVOKABLE void showFeeds() { Q_EMIT feedsWanted(); }

Q_SIGNALS:
    void feedsWanted();

private:
    explicit Home(QObject *parent = nullptr);

    trellis::SolidMenuModel *_menu;
    trellis::SolidAppBarConfig *_appBar;
};

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// The user's profile for the window: the process-wide profile notifier's state, and the
// loads the shell asks for.
class SolidProfileView : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidProfile)
    QML_SINGLETON
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(bool hasDisplayName READ hasDisplayName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString chipTooltip READ chipTooltip NOTIFY changed)
    // Whether someone is logged in: "unknown" until the session has answered once.
    Q_PROPERTY(bool loggedInOrUnknown READ loggedInOrUnknown NOTIFY changed)
    Q_PROPERTY(QString webId READ webId NOTIFY changed)
    // The display name, else the user name of the WebID, else "Not logged in".
    Q_PROPERTY(QString profileName READ profileName NOTIFY changed)
public:
    static SolidProfileView &instance();
    static SolidProfileView *create(QQmlEngine *, QJSEngine *);

    QString displayName() const;
    bool hasDisplayName() const;
    QString avatarUrl() const;
    bool isLoading() const;
    QString chipTooltip() const;

    // Loads the profile of whoever is logged in (or the device's), or only when that
    // changed.
    Q_INVOKABLE void load(bool ifOwnerChanged = false);
    // Asks the session who is logged in; the profile follows when that changed.
    Q_INVOKABLE void refreshLogin();
    bool loggedInOrUnknown() const { return !_loginKnown || !_webId.isEmpty(); }
    const QString &webId() const { return _webId; }
    QString profileName() const;

Q_SIGNALS:
    void changed();

private:
    SolidProfileView();
    bool _loginKnown = false;
    QString _webId;
};

} // namespace trellis

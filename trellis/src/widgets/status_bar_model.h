// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>

namespace trellis {

// What the status bar and the drawer show of the session: the pod server, whether someone
// is logged in and whether the security key is cached, with their tooltips and taps.
class SolidStatusBarModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidStatusBarModel)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY changed)
    Q_PROPERTY(QString webId READ webId NOTIFY changed)
    Q_PROPERTY(bool showServer READ showServer NOTIFY changed)
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY changed)
    Q_PROPERTY(QString serverText READ serverText NOTIFY changed)
    Q_PROPERTY(QString serverTooltip READ serverTooltip NOTIFY changed)
    Q_PROPERTY(QString loginLabel READ loginLabel NOTIFY changed)
    Q_PROPERTY(QString loginTooltip READ loginTooltip NOTIFY changed)
    Q_PROPERTY(bool showKey READ showKey NOTIFY changed)
    Q_PROPERTY(bool keyCached READ keyCached NOTIFY changed)
    Q_PROPERTY(QString keyLabel READ keyLabel NOTIFY changed)
    Q_PROPERTY(QString keyTooltip READ keyTooltip CONSTANT)
    Q_PROPERTY(QString drawerKeyTooltip READ drawerKeyTooltip NOTIFY changed)
    Q_PROPERTY(QString drawerLoginTooltip READ drawerLoginTooltip NOTIFY changed)
    Q_PROPERTY(QString menuTooltip READ menuTooltip NOTIFY changed)
public:
    explicit SolidStatusBarModel(QObject *parent = nullptr);

    bool checking() const { return _checking; }
    bool loggedIn() const { return !_webId.isEmpty(); }
    const QString &webId() const { return _webId; }
    bool showServer() const { return loggedIn(); }
    QString serverUrl() const;
    QString serverText() const;
    QString serverTooltip() const;
    QString loginLabel() const;
    QString loginTooltip() const;
    bool showKey() const;
    bool keyCached() const;
    QString keyLabel() const;
    QString keyTooltip() const;
    QString drawerKeyTooltip() const;
    QString drawerLoginTooltip() const;
    QString menuTooltip() const;

    // The first check of the session, then the state follows the login notifier.
    Q_INVOKABLE void start();
    Q_INVOKABLE void tapServer();
    Q_INVOKABLE void tapLogin();
    Q_INVOKABLE void tapKey();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> firstCheck();
    bool _checking = false;
    bool _started = false;
    QString _webId;
};

} // namespace trellis

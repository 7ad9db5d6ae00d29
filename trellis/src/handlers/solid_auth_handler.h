// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// Login and logout as the shell offers them (status bar, drawer, menus). It decides; the
// window's root follows its signals to show the login page or the dialogs.
class SolidAuthHandler : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidAuthHandler)
    QML_SINGLETON
    Q_PROPERTY(QString title READ title NOTIFY recorded)
    Q_PROPERTY(QString appDirectory READ appDirectory NOTIFY recorded)
public:
    // What the login screen hands over when it opens, so that the in-app login builds the
    // same screen again.
    struct Record {
        QString appDirectory;
        QString title;
        QString link;
        QString oidcClientId;
        QStringList redirectUris;
    };

    static SolidAuthHandler &instance();
    static SolidAuthHandler *create(QQmlEngine *, QJSEngine *);

    void record(Record record);
    QString title() const { return _record ? _record->title : QStringLiteral("Solid App"); }
    QString appDirectory() const { return _record ? _record->appDirectory : QStringLiteral("solid_app"); }

    Q_INVOKABLE void handleLogin() { Q_EMIT loginPageWanted(); }
    Q_INVOKABLE void handleLogout() { Q_EMIT logoutWanted(); }
    // Login or logout by the session: a WebID stored without a live session is dropped
    // (keeping the security key) before the login page opens.
    Q_INVOKABLE void handleAuthAction();
    // The key item's tap: the manager when logged in, else the login-required question.
    Q_INVOKABLE void openSecurityKeyManager();

Q_SIGNALS:
    void recorded();
    void loginPageWanted();
    void logoutWanted();
    void keyManagerWanted();
    void loginRequiredWanted();
    void authError(const QString &text);

private:
    SolidAuthHandler() = default;
    QCoro::Task<> authActionTask();
    QCoro::Task<> keyManagerTask();
    std::optional<Record> _record;
};

// The logout confirmation: its question, and the logout itself.
class SolidLogoutModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidLogoutModel)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(bool working READ working NOTIFY changed)
public:
    explicit SolidLogoutModel(QObject *parent = nullptr);
    bool ready() const { return _ready; }
    const QString &question() const { return _question; }
    bool working() const { return _working; }

    Q_INVOKABLE void logout();

Q_SIGNALS:
    void changed();
    void loggedOut();
    void failed(const QString &title, const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> logoutTask();
    bool _ready = false;
    bool _working = false;
    QString _question;
    QString _appName;
};

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// Who is logged in, as the whole window shows it. Screens redraw from it; it is refreshed
// after a login, a logout and a restored session. Never stored: the session store is the truth.
class SolidLoginStatusNotifier : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidLoginStatusNotifier)
    QML_SINGLETON
    Q_PROPERTY(QString webId READ webIdText NOTIFY changed)
    Q_PROPERTY(bool loggedIn READ isLoggedIn NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
public:
    static SolidLoginStatusNotifier &instance();
    static SolidLoginStatusNotifier *create(QQmlEngine *, QJSEngine *);

    const std::optional<QString> &webId() const { return _webId; }
    QString webIdText() const { return _webId.value_or(QString()); }
    bool isLoggedIn() const { return _webId && !_webId->isEmpty(); }
    bool checking() const { return _checking; }

    // Asks the session; a refresh already running answers the current state at once.
    QCoro::Task<std::optional<QString>> refreshStatus();
    Q_INVOKABLE void refresh() { refreshStatus(); }
    Q_INVOKABLE void markLoggedOut();

Q_SIGNALS:
    void changed();

private:
    SolidLoginStatusNotifier() = default;
    void setWebId(std::optional<QString> webId);
    std::optional<QString> _webId;
    bool _checking = false;
};

// Whether the security key is cached on this device and verified against the pod.
class SecurityKeyNotifier : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SecurityKeyNotifier)
    QML_SINGLETON
    Q_PROPERTY(bool isKeySaved READ isKeySaved NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
public:
    static SecurityKeyNotifier &instance();
    static SecurityKeyNotifier *create(QQmlEngine *, QJSEngine *);

    bool isKeySaved() const { return _isKeySaved; }
    bool known() const { return _known; }
    bool checking() const { return _checking; }

    QCoro::Task<bool> refreshStatus();
    Q_INVOKABLE void refresh() { refreshStatus(); }
    Q_INVOKABLE void updateStatus(bool isKeySaved);
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    SecurityKeyNotifier() = default;
    bool _isKeySaved = false;
    bool _known = false;
    bool _checking = false;
};

} // namespace trellis

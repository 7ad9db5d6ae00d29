// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <functional>
#include <optional>

namespace trellis {

// The security-key manager: whether a key is cached, and caching, showing the key file,
// and clearing the cached key. Changing the key goes through the form card.
class SolidSecurityKeyManagerModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidSecurityKeyManagerModel)
    Q_PROPERTY(bool isKeyCached READ isKeyCached NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit SolidSecurityKeyManagerModel(QObject *parent = nullptr);
    bool isKeyCached() const { return _isKeyCached; }
    bool busy() const { return _busy; }

    // Takes the cached state from the notifier and, when it says a key is cached, checks it.
    Q_INVOKABLE void start();
    // Cache Security Key: not logged in leads to the login-required question.
    Q_INVOKABLE void askToCache();
    Q_INVOKABLE void cacheKey(const QString &key);
    Q_INVOKABLE void showKey();
    Q_INVOKABLE void clearKey();
    // After the change dialog closed: the key stays cached either way.
    Q_INVOKABLE void keyChanged(bool changed);

    // The key file's parameters, one {parameter, value} per predicate with a "#".
    static QVariantList keyFileRows(const QString &turtle);

Q_SIGNALS:
    void changed();
    void keyStatusChanged(bool cached);
    void cacheDialogWanted();
    void loginRequired();
    void closeWanted();
    void errorDialog(const QString &title, const QString &text);
    void invalidKey();
    void keyFileShown(const QVariantList &rows);

private:
    QCoro::Task<> startTask();
    QCoro::Task<> askToCacheTask();
    QCoro::Task<> cacheTask(QString key);
    QCoro::Task<> showTask();
    QCoro::Task<> clearTask();
    // Busy while `action` runs. When it succeeds the key is `cachedAfter` from then on:
    // the notifier and the opener learn it, `doneLog` is logged and the manager closes.
    // When it fails the failure is logged after `failureLog`, the manager stays open and
    // the error's text is given back.
    QCoro::Task<std::optional<QString>> runKeyAction(const std::function<QCoro::Task<>()> &action, bool cachedAfter,
                                                     const char *doneLog, const char *failureLog);
    void setBusy(bool busy);

    bool _isKeyCached = false;
    bool _busy = false;
};

} // namespace trellis

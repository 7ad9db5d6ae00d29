// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <optional>

namespace trellis {

// What the login screen decides: restoring a stored session at start, skipping to the app,
// the browser login and its cancel, the pod check after it (set-up, key prompt or straight
// on) and every failure message. The screen only lays out and follows its signals.
class SolidLoginModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidLoginModel)
    Q_PROPERTY(QString appDirectory MEMBER _appDirectory NOTIFY settingsChanged)
    Q_PROPERTY(QString title MEMBER _title NOTIFY settingsChanged)
    Q_PROPERTY(QString defaultServer READ defaultServer WRITE setDefaultServer NOTIFY settingsChanged)
    Q_PROPERTY(QString oidcClientId MEMBER _oidcClientId NOTIFY settingsChanged)
    Q_PROPERTY(QStringList redirectUris MEMBER _redirectUris NOTIFY settingsChanged)
    Q_PROPERTY(QString link MEMBER _link NOTIFY settingsChanged)
    Q_PROPERTY(bool skipLoginByDefault MEMBER _skipLoginByDefault NOTIFY settingsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString version READ version NOTIFY stateChanged)
    Q_PROPERTY(bool staySignedIn READ staySignedIn WRITE setStaySignedIn NOTIFY stateChanged)
    Q_PROPERTY(QString initialServer READ initialServer NOTIFY settingsChanged)
    Q_PROPERTY(QStringList knownServers READ knownServers NOTIFY settingsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString busyText READ busyText NOTIFY stateChanged)
    Q_PROPERTY(QString lastMessage READ lastMessage NOTIFY messageShown)
public:
    explicit SolidLoginModel(QObject *parent = nullptr);

    QString defaultServer() const;
    void setDefaultServer(const QString &server);
    bool loading() const { return !_startupDone || _autoLoginRunning || _skipping; }
    const QString &version() const { return _version; }
    bool staySignedIn() const { return _staySignedIn; }
    void setStaySignedIn(bool stay);
    QString initialServer() const;
    QStringList knownServers() const;
    bool busy() const { return _busy; }
    const QString &busyText() const { return _busyText; }
    const QString &lastMessage() const { return _lastMessage; }

    // Steps of opening the screen that need no frame: preferences, a forced logout, the pod
    // layout, the version, the prewarm, and the record for the in-app login.
    Q_INVOKABLE void open();
    // After the first frame: skip, or restore a stored session.
    Q_INVOKABLE void startUp();
    Q_INVOKABLE void performLogin(const QString &serverText);
    Q_INVOKABLE void performContinue(bool silent = false);
    Q_INVOKABLE void performTryAnotherAccount(const QString &serverText);
    // The busy dialog's Cancel: the browser login ends, its listener closes, nothing is stored.
    Q_INVOKABLE void cancel();
    // The server field's completion: the one known server the text starts, or empty.
    Q_INVOKABLE QString completion(const QString &typed) const;
    Q_INVOKABLE void rememberServer(const QString &text);
    // The Register button's address.
    Q_INVOKABLE QString registerServer(const QString &serverText) const;

    // The secure-store dialog's text for the error that stopped the login: what comes
    // before the command it offers to copy, the command (empty when there is none) and
    // what follows it.
    struct SecureStorageText {
        QString before;
        QString command;
        QString after;
    };
    static SecureStorageText secureStorageText(const QString &error);
    // The dialog's Copy button: the command goes to the clipboard, with a message.
    Q_INVOKABLE void copyCommand(const QString &command);

    // The login buttons' and the close button's tooltips.
    Q_INVOKABLE static QString closeTooltip();
    Q_INVOKABLE static QString stayTooltip();
    Q_INVOKABLE static QString serverTooltip();

Q_SIGNALS:
    void settingsChanged();
    void stateChanged();
    // A floating message; with OK it stays until OK or its time runs out.
    void messageShown(const QString &text, int seconds, bool withOk);
    void messageHidden();
    void secureStorageError(const QString &body, const QString &command, const QString &after);
    // Where the screen goes next.
    void continueToChild();
    void freshLoginWanted();
    void setupWanted(const QVariantMap &structureTest, bool update);
    void keyPromptWanted(const QString &webId);
    void podNotInitialised();

private:
    QCoro::Task<> startUpTask();
    QCoro::Task<> continueTask(bool silent);
    QCoro::Task<> loginTask(QString server);
    QCoro::Task<bool> handleLogin(QString server);
    QCoro::Task<> tryAnotherTask(QString server);
    void showMessage(const QString &text, int seconds, bool withOk = true);
    void setBusy(bool busy, const QString &text = {});
    void computeStructure();
    void clearSessionIfRequired();

    QString _appDirectory;
    QString _title;
    QString _defaultServer;
    QString _oidcClientId;
    QStringList _redirectUris;
    QString _link;
    bool _skipLoginByDefault = false;

    QString _version;
    bool _structureKnown = false;
    bool _autoLoginRunning = false;
    bool _skipping = false;
    bool _startupDone = false;
    bool _staySignedIn = true;
    bool _cancelled = false;
    bool _busy = false;
    bool _tryingAnother = false;
    bool _loginRunning = false;
    QString _busyText;
    QString _lastMessage;
};

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace trellis {

// The change-password dialog: the form's checks, the exchange with the server's account
// API, and what follows each outcome (stay open on wrong credentials, close otherwise).
class SolidPasswordChangeModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidPasswordChangeModel)
    Q_PROPERTY(QString webId READ webId NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString currentError READ currentError NOTIFY changed)
    Q_PROPERTY(QString newError READ newError NOTIFY changed)
    Q_PROPERTY(QString repeatError READ repeatError NOTIFY changed)
public:
    explicit SolidPasswordChangeModel(QObject *parent = nullptr);

    const QString &webId() const { return _webId; }
    bool busy() const { return _busy; }
    const QString &emailError() const { return _emailError; }
    const QString &currentError() const { return _currentError; }
    const QString &newError() const { return _newError; }
    const QString &repeatError() const { return _repeatError; }

    // Reads who is logged in; fails the dialog (closed(false)) when nobody is or the WebID
    // names no server.
    Q_INVOKABLE void start();
    // Sets the field errors; true when the form may be sent.
    Q_INVOKABLE bool validate(const QString &email, const QString &current, const QString &newPassword,
                              const QString &repeat);
    Q_INVOKABLE void submit(const QString &email, const QString &current, const QString &newPassword,
                            const QString &repeat);

    // The account server of a WebID: its scheme, host and port.
    static QString serverOf(const QString &webId);

Q_SIGNALS:
    void changed();
    // The dialog ends, with whether the password was changed.
    void closed(bool changedPassword);

private:
    QString _webId;
    bool _busy = false;
    QString _emailError, _currentError, _newError, _repeatError;
};

} // namespace trellis

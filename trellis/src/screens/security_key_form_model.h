// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>

namespace trellis {

// The form card behind the key prompt after login, the change of the security key and the
// creation of an account: its fields, their checks, and what Submit does. The card only
// lays the fields out; what was typed is handed in per call and not kept here.
class SecurityKeyFormModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SecurityKeyFormModel)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QString serverUrl MEMBER _serverUrl NOTIFY changed)
    Q_PROPERTY(QString webId READ webId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QVariantList fields READ fields NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY validityChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
public:
    enum Kind { KeyPrompt, ChangeKey, CreateAccount };
    Q_ENUM(Kind)

    explicit SecurityKeyFormModel(QObject *parent = nullptr);

    Kind kind() const { return _kind; }
    void setKind(Kind kind);
    const QString &webId() const { return _webId; }
    QString title() const;
    QString message() const;
    // [{key, label, plain}]
    QVariantList fields() const;
    bool canSubmit() const { return _canSubmit; }
    bool submitting() const { return _submitting; }

    // The error of every field for these values (empty text when the field is fine); also
    // decides whether Submit is enabled.
    Q_INVOKABLE QVariantMap validate(const QVariantMap &values);
    Q_INVOKABLE void submit(const QVariantMap &values);

    static QVariantMap errorsFor(Kind kind, const QVariantMap &values);

Q_SIGNALS:
    void changed();
    void validityChanged();
    // The card closes (done: the key is known, the key changed, the account exists).
    void closed(bool done);
    // An error under one field; the card stays.
    void fieldError(const QString &key, const QString &text);
    // A message at the bottom of the window: green or red, for `seconds`.
    void notice(const QString &text, bool positive, int seconds);

private:
    QCoro::Task<> loadWebId();
    QCoro::Task<> submitTask(QVariantMap values);

    Kind _kind = KeyPrompt;
    QString _serverUrl;
    QString _webId;
    bool _canSubmit = false;
    bool _submitting = false;
};

} // namespace trellis

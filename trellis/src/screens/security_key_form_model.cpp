// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/security_key_form_model.h"

#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/utils/logging.h"

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/session.h"
#include "platform/errors.h"

#include <QPointer>
#include <QRegularExpression>

namespace trellis {

namespace {

// Builds one entry of fields(): `key` is the name under which the card hands the typed text back
// to validate and submit, and `plain` is set only for the email and Pod name entries below, the
// secret ones keeping the default false.
QVariantMap field(const QString &key, const QString &label, bool plain = false)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("plain"), plain}};
}

// A key missing from the map gives an empty text, because QVariantMap::value returns an invalid
// QVariant whose toString is empty; an absent field therefore fails the emptiness checks exactly
// like an empty one.
QString text(const QVariantMap &values, const char *key) { return values.value(QString::fromLatin1(key)).toString(); }

// Overwrites the characters of a secret before its buffer is given back.
void wipe(QString &secret)
{
    // The characters are overwritten with NULs first; clear alone would only drop the string's
    // buffer without changing what it held.
    secret.fill(QLatin1Char('\0'));
    secret.clear();
}

} // namespace

// The returned task is not kept; the WebID lookup goes on after the constructor returns and
// reports through changed.
SecurityKeyFormModel::SecurityKeyFormModel(QObject *parent) : QObject(parent) { loadWebId(); }

QCoro::Task<> SecurityKeyFormModel::loadWebId()
{
    // The object can be destroyed while the lookup is suspended; the guard then reads null and the
    // result is dropped instead of being written into a deleted object.
    QPointer<SecurityKeyFormModel> self(this);
    const QString webId = co_await cairn::webIdOrEmpty();
    if (!self)
        co_return;
    _webId = webId;
    Q_EMIT changed();
}

void SecurityKeyFormModel::setKind(Kind kind)
{
    // Emits even when the kind is unchanged; title, message and fields all read _kind and share
    // this one signal.
    _kind = kind;
    Q_EMIT changed();
}

QString SecurityKeyFormModel::title() const
{
    switch (_kind) {
    case KeyPrompt:
        return tr("Security Key");
    case ChangeKey:
        return tr("Change Security Key");
    case CreateAccount:
        return tr("Create Account");
    }
    // Reached only for a value outside the enum, for instance an integer set from QML; the title
    // is then empty.
    return {};
}

QString SecurityKeyFormModel::message() const
{
    switch (_kind) {
    case KeyPrompt:
        return tr("Please enter the security key you previously provided for securing your data.");
    case ChangeKey:
        return tr("Please enter the current security key, the new security key, and repeat the new security key.");
    case CreateAccount:
        // The server URL is placed between two translated parts, so it appears empty until
        // serverUrl is set.
        return tr("Create a new account on ") + _serverUrl
               + tr(".\nEnter an email address, a password, and the name for your new Pod.");
    }
    return {};
}

QVariantList SecurityKeyFormModel::fields() const
{
    // Each key listed here is the one errorsFor checks and submitTask reads back from the values
    // map, so renaming one means renaming it in all three places.
    switch (_kind) {
    case KeyPrompt:
        return {field(QStringLiteral("security_key"), tr("Security Key"))};
    case ChangeKey:
        return {field(QStringLiteral("current_security_key"), tr("Current Security Key")),
                field(QStringLiteral("new_security_key"), tr("New Security Key")),
                field(QStringLiteral("new_security_key_repeat"), tr("Repeat New Security Key"))};
    case CreateAccount:
        return {field(QStringLiteral("account_email"), tr("Email Address"), true),
                field(QStringLiteral("new_password"), tr("Password")),
                field(QStringLiteral("new_password_repeat"), tr("Repeat Password")),
                field(QStringLiteral("pod_name"), tr("Pod Name"), true)};
    }
    return {};
}

// Every field key of the kind gets an entry, empty when the field is fine, so the map always has
// as many entries as fields() returns for that kind: 1, 3 or 4.
QVariantMap SecurityKeyFormModel::errorsFor(Kind kind, const QVariantMap &values)
{
    QVariantMap errors;
    auto set = [&errors](const char *key, const QString &error) { errors[QString::fromLatin1(key)] = error; };
    switch (kind) {
    case KeyPrompt:
        set("security_key", text(values, "security_key").isEmpty() ? tr("Please enter a key") : QString());
        break;
    case ChangeKey: {
        // For the new key, emptiness is checked before equality, so current "abc" and new "abc"
        // give the identical-key error while an empty new key gives the enter message.
        const QString current = text(values, "current_security_key");
        const QString next = text(values, "new_security_key");
        const QString repeat = text(values, "new_security_key_repeat");
        set("current_security_key", current.isEmpty() ? tr("Please enter the current security key.") : QString());
        set("new_security_key", next.isEmpty()    ? tr("Please enter the new security key.")
                                : next == current ? tr("New security key is identical to current security key.")
                                                  : QString());
        // The repeat must not be empty either: an empty field never submits.
        set("new_security_key_repeat", repeat.isEmpty() ? tr("Please repeat the new security key.")
                                       : repeat != next ? tr("New security keys do not match.")
                                                        : QString());
        break;
    }
    case CreateAccount: {
        const QString email = text(values, "account_email");
        const QString password = text(values, "new_password");
        // The repeat checks mismatch before emptiness: with both password fields empty they are
        // equal, so the repeat shows the enter-a-password message rather than a mismatch.
        const QString repeat = text(values, "new_password_repeat");
        const QString pod = text(values, "pod_name");
        // Built once and shared by all calls; it accepts one or more letters, digits, dots,
        // underscores, tildes or hyphens, so "my-pod" passes and "my pod" fails on the space. The
        // password check counts UTF-16 units, so seven characters such as "abcdefg" get the length
        // error.
        static const QRegularExpression podName(QStringLiteral("^[a-zA-Z0-9._~-]+$"));
        set("account_email", email.isEmpty()                     ? tr("Please enter an email address.")
                             : !email.contains(QLatin1Char('@')) ? tr("Please enter a valid email address.")
                                                                 : QString());
        set("new_password", password.isEmpty()    ? tr("Please enter a password.")
                            : password.size() < 8 ? tr("Password must be at least 8 characters.")
                                                  : QString());
        set("new_password_repeat", repeat != password ? tr("Passwords do not match.")
                                   : repeat.isEmpty() ? tr("Please enter a password.")
                                                      : QString());
        set("pod_name", pod.isEmpty() ? tr("Please enter a Pod name.")
                        : !podName.match(pod).hasMatch()
                            ? tr("Pod name may only contain letters, digits, hyphens, underscores, tildes, and dots.")
                            : QString());
        break;
    }
    }
    return errors;
}

QVariantMap SecurityKeyFormModel::validate(const QVariantMap &values)
{
    // Uses the current _kind, so the values must belong to the form now shown.
    const QVariantMap errors = errorsFor(_kind, values);
    bool ok = true;
    // ok stays true only while every text is empty; in CreateAccount a single short password
    // leaves one non-empty entry and turns ok false.
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        ok = ok && it.value().toString().isEmpty();
    // validityChanged fires only when the result flips, not on every call.
    if (ok != _canSubmit) {
        _canSubmit = ok;
        Q_EMIT validityChanged();
    }
    return errors;
}

void SecurityKeyFormModel::submit(const QVariantMap &values)
{
    // Submit needs an earlier passing validate call, and is ignored while a submit runs, so a
    // second click during the wait starts nothing.
    if (_submitting || !_canSubmit)
        return;
    // Checks again the values actually submitted, which may differ from the last ones validated.
    validate(values);
    if (!_canSubmit)
        return;
    // Not awaited; the task runs on and reports only through signals.
    submitTask(values);
}

// Takes the map by value so the coroutine owns its copy across suspensions.
QCoro::Task<> SecurityKeyFormModel::submitTask(QVariantMap values)
{
    QPointer<SecurityKeyFormModel> self(this);
    // Set before the first suspension so the guard in submit holds at once.
    _submitting = true;
    Q_EMIT changed();
    const Kind kind = _kind;
    if (kind == KeyPrompt) {
        QString key = text(values, "security_key");
        // Drops the map's copy so only `key` still holds the secret, and that is wiped below.
        values.clear();
        bool wrong = false;
        QString failure;
        // The verification exception is listed before std::exception so a wrong key is told apart
        // from any other failure.
        try {
            co_await cairn::KeyManager::setSecurityKey(key);
        } catch (const cairn::SecurityKeyVerificationException &) {
            wrong = true;
        } catch (const std::exception &e) {
            failure = platform::errorText(e);
        }
        // Wiped before the self check, so the secret is overwritten even when the object is gone.
        wipe(key);
        if (!self)
            co_return;
        _submitting = false;
        Q_EMIT changed();
        // A wrong key or any other failure keeps the card open with the text under the field; only
        // success closes it.
        if (wrong) {
            Q_EMIT fieldError(QStringLiteral("security_key"), tr("Incorrect Security Key"));
        } else if (!failure.isEmpty()) {
            qCInfo(lcTrellis).noquote() << QStringLiteral("[SecurityKeyUI] ") + failure;
            Q_EMIT fieldError(QStringLiteral("security_key"), failure);
        } else {
            qCInfo(lcTrellis) << "[SecurityKeyUI] Security key saved";
            Q_EMIT closed(true);
        }
        co_return;
    }
    if (kind == ChangeKey) {
        QString current = text(values, "current_security_key");
        QString next = text(values, "new_security_key");
        values.clear();
        bool wrong = false;
        QString failure;
        try {
            const bool loggedIn = co_await cairn::isUserLoggedIn();
            // Thrown into the same try block, so a logged-out user reaches the general handler and
            // gets the failure notice.
            if (!loggedIn)
                throw cairn::NotLoggedInException(tr("User must be logged in to change security key."));
            co_await cairn::KeyManager::changeSecurityKey(current, next);
        } catch (const cairn::SecurityKeyVerificationException &) {
            wrong = true;
        } catch (const std::exception &e) {
            failure = platform::errorText(e);
        }
        wipe(current);
        wipe(next);
        if (!self)
            co_return;
        _submitting = false;
        Q_EMIT changed();
        const bool done = !wrong && failure.isEmpty();
        // Unlike the key prompt, this card closes in every outcome, with done false on any
        // failure.
        Q_EMIT closed(done);
        if (done)
            Q_EMIT notice(tr("Successfully changed the security key!"), true, 4);
        else if (wrong)
            Q_EMIT notice(tr("Incorrect current security key!"), false, 7);
        else
            Q_EMIT notice(tr("Failed to change security key! ") + failure, false, 7);
        co_return;
    }
    // Reached for any kind other than the two handled above, that is CreateAccount.
    QString password = text(values, "new_password");
    const QString email = text(values, "account_email");
    const QString pod = text(values, "pod_name");
    values.clear();
    // Stays empty when the call throws or returns no Pod URL; success then shows the log-in
    // message instead.
    std::optional<QString> podUrl;
    QString failure;
    bool taken = false;
    bool unsupported = false;
    try {
        podUrl = co_await cairn::createCssAccount(email, password, pod, _serverUrl);
    } catch (const cairn::CssEmailAlreadyRegisteredException &) {
        taken = true;
    } catch (const cairn::CssAccountApiNotSupportedException &) {
        unsupported = true;
    } catch (const std::exception &e) {
        failure = platform::errorText(e);
    }
    wipe(password);
    if (!self)
        co_return;
    _submitting = false;
    Q_EMIT changed();
    // An email already registered leaves the card open without closed, so another address can be
    // typed.
    if (taken) {
        Q_EMIT notice(tr("An account with that email already exists on this server."), false, 7);
        co_return;
    }
    Q_EMIT closed(!unsupported && failure.isEmpty());
    if (unsupported)
        Q_EMIT notice(tr("This Solid server does not support account creation from within an app."), false, 7);
    else if (!failure.isEmpty())
        Q_EMIT notice(tr("Failed to create the account! ") + failure, false, 7);
    else if (podUrl)
        Q_EMIT notice(tr("Account and Pod created successfully!\nPod URL: ") + *podUrl, true, 6);
    else
        Q_EMIT notice(tr("Account created successfully! You can now log in."), true, 6);
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/password_change_model.h"

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "platform/continuation.h"
#include "trellis/src/utils/logging.h"
#include "trellis/src/widgets/snack_bar.h"

#include <QUrl>

namespace trellis {

namespace {

// Gives the logged-in user's WebID, or throws NotLoggedInException when the session says nobody is
// logged in, holds no or an empty WebID, or the WebID yields no server, so start has one failure
// path for all three.
QCoro::Task<QString> loggedInWebId()
{
    if (!(co_await cairn::sessionIsUserLoggedIn()))
        throw cairn::NotLoggedInException(QStringLiteral("User must be logged in to change the account password."));
    const std::optional<QString> webId = co_await cairn::sessionWebId();
    if (!webId || webId->isEmpty())
        throw cairn::NotLoggedInException(QStringLiteral("User must be logged in to change the account password."));
    if (SolidPasswordChangeModel::serverOf(*webId).isEmpty())
        throw cairn::NotLoggedInException(QStringLiteral("Cannot determine the server URL from the WebID."));
    co_return *webId;
}

} // namespace

SolidPasswordChangeModel::SolidPasswordChangeModel(QObject *parent) : QObject(parent) {}

QString SolidPasswordChangeModel::serverOf(const QString &webId)
{
    // Strict parsing makes a malformed WebID invalid instead of having it quietly repaired.
    const QUrl url(webId, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    // Path, query, fragment and user info are removed, so a WebID with host h, port 8443 and a
    // path to a profile card gives its scheme, then h and 8443, then one slash.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString()
           + QLatin1Char('/');
}

void SolidPasswordChangeModel::start()
{
    platform::then(
        loggedInWebId(), this,
        [this](QString webId) {
            // Storing the WebID is what lets submit send anything.
            _webId = webId;
            Q_EMIT changed();
        },
        [this](std::exception_ptr failure) {
            qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidPasswordChange] ") + platform::describe(failure);
            // Any failure, not only NotLoggedInException, ends the dialog as unchanged.
            Q_EMIT closed(false);
        });
}

bool SolidPasswordChangeModel::validate(const QString &email, const QString &current, const QString &newPassword,
                                        const QString &repeat)
{
    // All four errors are worked out on every call, without stopping at the first, so the form
    // shows every problem at once.
    _emailError = email.isEmpty()                     ? tr("Please enter your account email address.")
                  : !email.contains(QLatin1Char('@')) ? tr("Please enter a valid email address.")
                                                      : QString();
    _currentError = current.isEmpty() ? tr("Please enter the current password.") : QString();
    // The identical-password error is given only when a current password was typed; an empty
    // current field already has its own error.
    _newError = newPassword.isEmpty()                            ? tr("Please enter the new password.")
                : (!current.isEmpty() && newPassword == current) ? tr("New password is identical to current password.")
                                                                 : QString();
    // Only equality is tested: when both new fields are empty the repeat field has no error, and
    // newError carries the problem.
    _repeatError = repeat != newPassword ? tr("New passwords do not match.") : QString();
    Q_EMIT changed();
    return _emailError.isEmpty() && _currentError.isEmpty() && _newError.isEmpty() && _repeatError.isEmpty();
}

void SolidPasswordChangeModel::submit(const QString &email, const QString &current, const QString &newPassword,
                                      const QString &repeat)
{
    // Nothing is sent while a request runs, while a field is wrong, or before start has found a
    // WebID.
    if (_busy || !validate(email, current, newPassword, repeat) || _webId.isEmpty())
        return;
    _busy = true;
    Q_EMIT changed();
    // The new password is passed before the current one, and the server address is derived again
    // from the stored WebID.
    platform::then(
        cairn::changeCssAccountPassword(email, newPassword, current, serverOf(_webId)), this,
        [this]() {
            _busy = false;
            Q_EMIT changed();
            SolidSnackBar::instance().show(tr("Successfully changed the account password!"), true);
            Q_EMIT closed(true);
        },
        [this](std::exception_ptr failure) {
            // Busy is cleared before the failure is sorted out, so the form is usable again in
            // every failure case.
            _busy = false;
            Q_EMIT changed();
            try {
                // The stored exception is rethrown only to match its type; which case catches it
                // decides the snack bar text.
                std::rethrow_exception(failure);
            } catch (const cairn::CssWrongCredentialsException &) {
                // The dialog stays open so that the person can correct what they typed.
                SolidSnackBar::instance().show(tr("Incorrect email or current password!"), false);
                return;
            } catch (const cairn::CssAccountApiNotSupportedException &) {
                SolidSnackBar::instance().show(
                    tr("This Solid server does not support changing the password from within an app."), false);
            } catch (...) {
                SolidSnackBar::instance().show(
                    tr("Failed to change the account password! %1").arg(platform::describe(failure)), false);
            }
            // Reached by the unsupported-API case and every other failure; the wrong-credentials
            // case has already returned above.
            Q_EMIT closed(false);
        });
}

} // namespace trellis

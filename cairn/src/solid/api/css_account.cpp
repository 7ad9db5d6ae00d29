// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/api/css_account.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/utils/logging.h"
#include "platform/http_client.h"
#include "platform/json.h"

#include <QUrl>

namespace cairn {

namespace {

using platform::Json;

// One conversation with the account API. After login or account creation every request
// carries the account token; the token itself never reaches a log line or a message.
class AccountApi {
public:
    explicit AccountApi(const QString &serverUrl)
        : index((serverUrl.endsWith(QLatin1Char('/')) ? serverUrl : serverUrl + QLatin1Char('/'))
                + QStringLiteral(".account/"))
    {}

    // A GET carries no body, so send adds neither a Content-Type header nor a request body for it.
    QCoro::Task<platform::HttpResponse> get(const QString &url) { return send("GET", url, std::nullopt); }
    QCoro::Task<platform::HttpResponse> post(const QString &url, const Json &body) { return send("POST", url, body); }

    // index is fixed at construction. token stays empty until a login or account creation stores
    // the returned authorization, and while it is empty requests go out without an Authorization
    // header.
    const QString index;
    QString token;

private:
    // Every request asks for JSON. A body is serialised with dump() and labelled as JSON, and the
    // token, once set, is sent as "CSS-Account-Token <token>". The httpSend task is returned
    // without being awaited, so the caller's co_await is what runs the request.
    QCoro::Task<platform::HttpResponse> send(const QByteArray &method, const QString &url,
                                             const std::optional<Json> &body)
    {
        platform::HttpRequest request;
        request.method = method;
        request.url = QUrl(url);
        request.headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
        if (body) {
            request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
            request.body = QByteArray::fromStdString(body->dump());
        }
        if (!token.isEmpty())
            request.headers.append({QByteArrayLiteral("Authorization"), "CSS-Account-Token " + token.toUtf8()});
        return platform::httpSend(request);
    }
};

QString bodyText(const platform::HttpResponse &response) { return QString::fromUtf8(response.body); }
// Any 2xx status counts, so a 201 or 204 from account or pod creation passes.
bool isSuccess(int status) { return status >= 200 && status <= 299; }

// Follows `path` of objects below the body and gives the text at its end, or nothing
// when the last member is absent. A body that is not JSON, or whose path breaks off
// before the last member, fails with a description for the log line.
std::optional<QString> controlAt(const QByteArray &body, std::initializer_list<const char *> path)
{
    // For the path {"controls", "account", "create"}, both "controls" and "account" must be
    // objects, or this throws "no object" naming the first one that is not. If "create" is absent
    // or null, the result is nullopt. If it is present but not a string, this throws.
    const Json json = platform::parseJson(body.toStdString()); // throws on malformed text
    const Json *node = &json;
    auto it = path.begin();
    // The loop stops one short of the end, so `it` is left on the last name. Every caller passes
    // at least one name.
    for (; it + 1 != path.end(); ++it) {
        if (!node->is_object() || !node->contains(*it) || !(*node)[*it].is_object())
            throw std::runtime_error(std::string("no object \"") + *it + "\"");
        node = &(*node)[*it];
    }
    if (!node->is_object() || !node->contains(*it) || (*node)[*it].is_null())
        return std::nullopt;
    if (!(*node)[*it].is_string())
        throw std::runtime_error(std::string("\"") + *it + "\" is not a text");
    return QString::fromStdString((*node)[*it].get<std::string>());
}

// Malformed JSON and a non-string member both become nullopt here, the same as an absent member.
// Callers cannot tell these cases apart and report a missing token or address instead.
std::optional<QString> memberText(const QByteArray &body, const char *name)
{
    try {
        return controlAt(body, {name});
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Wraps a value in double quotes for error messages, e.g. the email or pod name.
QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The first two steps of both clients: the index must answer 200.
QCoro::Task<QByteArray> fetchIndex(AccountApi &api, const char *caller)
{
    platform::HttpResponse response;
    try {
        // A transport failure is logged with its error text and the caller's name. The exception
        // then thrown only says the API could not be reached, so the underlying error appears in
        // the log alone.
        response = co_await api.get(api.index);
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[CssAccount] ") + QLatin1String(caller)
                                         + QStringLiteral("() failed to reach ") + api.index + QStringLiteral(": ")
                                         + platform::errorText(e);
        throw CssAccountApiNotSupportedException(QStringLiteral("Could not reach the account API at ") + api.index);
    }
    // Only exactly 200 is accepted; a 404, or even a 201, is reported as a server without the
    // account API.
    if (response.status != 200)
        throw CssAccountApiNotSupportedException(
            QStringLiteral("The server does not expose the CSS account API (HTTP %1 for %2)")
                .arg(response.status)
                .arg(api.index));
    co_return response.body;
}

// Transport errors are not caught here and propagate as they are. Because the unauthenticated
// index has already answered, a non-200 status here is a plain Exception carrying the response
// body, not "not supported".
QCoro::Task<QByteArray> fetchAuthenticatedIndex(AccountApi &api)
{
    const platform::HttpResponse response = co_await api.get(api.index);
    if (response.status != 200)
        throw Exception(QStringLiteral("Failed to fetch the authenticated account API index (HTTP %1): %2")
                            .arg(response.status)
                            .arg(bodyText(response)));
    co_return response.body;
}

// Reads controls of an index body; a body that does not get that far is logged and
// reported as an API the app cannot use.
template<typename Read>
auto readControls(const AccountApi &api, const QString &logLine, Read read)
{
    try {
        return read();
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[CssAccount] ") + logLine + QString::fromUtf8(e.what());
        throw CssAccountApiNotSupportedException(QStringLiteral("Unexpected response from the account API at ")
                                                 + api.index);
    }
}

} // namespace

// Fetches the public index, creates an empty account, authenticates with the returned token, and
// reads the authenticated controls. It then registers the email/password login and optionally
// creates a pod, returning its address. Every step must succeed before the next one is attempted.
QCoro::Task<std::optional<QString>> createCssAccount(const QString &emailRef, const QString &passwordRef,
                                                     const QString &podNameRef, const QString &serverUrlRef)
{
    // Copied before the first suspension: the caller's strings may be temporaries.
    const QString email = emailRef, password = passwordRef, podName = podNameRef, serverUrl = serverUrlRef;
    AccountApi api(serverUrl);

    const QByteArray index = co_await fetchIndex(api, "createCssAccount");
    const std::optional<QString> create =
        readControls(api, QStringLiteral("createCssAccount() failed to parse controls: "), [&] {
            return controlAt(index, {"controls", "account", "create"});
        });
    if (!create)
        throw CssAccountApiNotSupportedException(
            QStringLiteral("The server's account API does not support account creation (CSS v7+ is required)"));

    // The create control takes an empty JSON object. The reply's "authorization" member is the
    // token used for every later request.
    const platform::HttpResponse created = co_await api.post(*create, Json::object());
    if (!isSuccess(created.status))
        throw Exception(
            QStringLiteral("Account creation failed (HTTP %1): %2").arg(created.status).arg(bodyText(created)));
    const std::optional<QString> token = memberText(created.body, "authorization");
    if (!token)
        throw Exception(QStringLiteral("Account creation did not return an authorization token"));
    // From here on, every request carries the account token. The authenticated index below only
    // shows the password and pod controls to an authenticated caller.
    api.token = *token;

    const QByteArray authenticated = co_await fetchAuthenticatedIndex(api);
    // Both controls are read in one readControls call, so a malformed path in either one fails the
    // whole step. podCreate may legitimately be absent and is checked only when a pod is
    // requested.
    const auto [passwordCreate, podCreate] =
        readControls(api, QStringLiteral("createCssAccount() failed to parse authenticated controls: "), [&] {
            return std::pair(controlAt(authenticated, {"controls", "password", "create"}),
                             controlAt(authenticated, {"controls", "account", "pod"}));
        });
    if (!passwordCreate)
        throw CssAccountApiNotSupportedException(
            QStringLiteral("The server's account API does not provide password login controls (CSS v7+ is required)"));

    Json login;
    login["email"] = email.toStdString();
    login["password"] = password.toStdString();
    const platform::HttpResponse registered = co_await api.post(*passwordCreate, login);
    // 400 and 409 are checked before the general success test and read as an email already in use.
    // Any other non-2xx status is a generic failure.
    if (registered.status == 400 || registered.status == 409)
        throw CssEmailAlreadyRegisteredException(QStringLiteral("An account with email ") + quoted(email)
                                                 + QStringLiteral(" is already registered on ") + serverUrl);
    if (!isSuccess(registered.status))
        throw Exception(QStringLiteral("Failed to register email/password login (HTTP %1): %2")
                            .arg(registered.status)
                            .arg(bodyText(registered)));

    // With an empty pod name, the account and its password login already exist on the server, and
    // the result is nullopt with no pod created.
    if (podName.isEmpty())
        co_return std::nullopt;
    if (!podCreate)
        throw Exception(QStringLiteral("The server does not support Pod creation via the account API"));
    Json pod;
    pod["name"] = podName.toStdString();
    const platform::HttpResponse podCreated = co_await api.post(*podCreate, pod);
    if (!isSuccess(podCreated.status))
        throw Exception(QStringLiteral("Failed to create Pod %1 (HTTP %2): %3")
                            .arg(quoted(podName))
                            .arg(podCreated.status)
                            .arg(bodyText(podCreated)));
    // Community Solid Server 7 names the new pod's address "pod"; "url" is read first
    // for servers that follow the older wording.
    if (auto url = memberText(podCreated.body, "url"))
        co_return url;
    // If the reply names neither "url" nor "pod", or is not JSON, the caller gets nullopt even
    // though the pod was created.
    co_return memberText(podCreated.body, "pod");
}

// Logs in with the current password to obtain a token, fetches the authenticated index, and lists
// the account's password logins. It then finds the email's login resource and posts the old and
// new passwords to it.
QCoro::Task<> changeCssAccountPassword(const QString &emailRef, const QString &newPasswordRef,
                                       const QString &currentPasswordRef, const QString &serverUrlRef)
{
    const QString email = emailRef, newPassword = newPasswordRef, currentPassword = currentPasswordRef,
                  serverUrl = serverUrlRef;
    AccountApi api(serverUrl);

    const QByteArray index = co_await fetchIndex(api, "changeCssAccountPassword");
    const std::optional<QString> loginUrl =
        readControls(api, QStringLiteral("changeCssAccountPassword() failed to parse controls: "), [&] {
            return controlAt(index, {"controls", "password", "login"});
        });
    if (!loginUrl)
        throw CssAccountApiNotSupportedException(
            QStringLiteral("The server's account API does not provide password controls (CSS v7+ is required)"));

    Json credentials;
    credentials["email"] = email.toStdString();
    credentials["password"] = currentPassword.toStdString();
    const platform::HttpResponse loggedIn = co_await api.post(*loginUrl, credentials);
    // The Community Solid Server answers a wrong email or password with 403.
    if (loggedIn.status == 400 || loggedIn.status == 401 || loggedIn.status == 403)
        throw CssWrongCredentialsException(QStringLiteral("The email or current password is incorrect"));
    // Past the credential statuses, only exactly 200 counts as a successful login; any other
    // status, 2xx included, fails with the response body.
    if (loggedIn.status != 200)
        throw Exception(
            QStringLiteral("Account API login failed (HTTP %1): %2").arg(loggedIn.status).arg(bodyText(loggedIn)));
    const std::optional<QString> token = memberText(loggedIn.body, "authorization");
    if (!token)
        throw Exception(QStringLiteral("Account API login did not return an authorization token"));
    api.token = *token;

    const QByteArray authenticated = co_await fetchAuthenticatedIndex(api);
    const std::optional<QString> passwordCreate =
        readControls(api, QStringLiteral("changeCssAccountPassword() failed to parse authenticated controls: "), [&] {
            return controlAt(authenticated, {"controls", "password", "create"});
        });
    if (!passwordCreate)
        throw CssAccountApiNotSupportedException(
            QStringLiteral("The server's account API does not provide password login controls (CSS v7+ is required)"));

    // A GET on the password create control returns the account's existing password logins rather
    // than creating one.
    const platform::HttpResponse listed = co_await api.get(*passwordCreate);
    if (listed.status != 200)
        throw Exception(
            QStringLiteral("Failed to list password logins (HTTP %1): %2").arg(listed.status).arg(bodyText(listed)));
    std::optional<QString> passwordLogin;
    try {
        const Json logins = platform::parseJson(listed.body.toStdString()).value("passwordLogins", Json::object());
        for (const auto &[key, value] : logins.items())
            if (value.is_string() && QString::fromStdString(key).compare(email, Qt::CaseInsensitive) == 0) {
                passwordLogin = QString::fromStdString(value.get<std::string>());
                break;
            }
    } catch (const std::exception &) {
        // An unreadable list has no login for this email either.
    }
    if (!passwordLogin)
        throw Exception(QStringLiteral("No password login found for ") + quoted(email)
                        + QStringLiteral(" on this account"));

    Json change;
    change["oldPassword"] = currentPassword.toStdString();
    change["newPassword"] = newPassword.toStdString();
    const platform::HttpResponse changed = co_await api.post(*passwordLogin, change);
    // A rejected old password comes back here as 400 or 401; other non-2xx statuses are reported
    // with the server's body.
    if (changed.status == 400 || changed.status == 401)
        throw CssWrongCredentialsException(QStringLiteral("The current password is incorrect"));
    if (!isSuccess(changed.status))
        throw Exception(
            QStringLiteral("Failed to change the password (HTTP %1): %2").arg(changed.status).arg(bodyText(changed)));
}

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hallpass/src/auth/oidc_client.h"
#include "hallpass/src/auth/browser.h"
#include "hallpass/src/auth/id_token.h"
#include "hallpass/src/auth/loopback_listener.h"
#include "hallpass/src/auth/solid_auth_data.h"
#include "hallpass/src/utils/logging.h"
#include "platform/crypto.h"
#include "platform/errors.h"

#include <QUrlQuery>

namespace hallpass {

namespace {
// The listener for the browser's return after a logout, while it waits (at most two minutes).
QPointer<LoopbackListener> logoutReturn;
} // namespace

using platform::Json;
using namespace std::chrono;

namespace {

// Cached discovery documents older than 24 hours are fetched again by loadDiscovery.
constexpr auto discoveryLifetime = hours(24);

// Builds an application/x-www-form-urlencoded body in list order, percent-encoding keys and
// values. For example, ("scope","openid profile") gives "scope=openid%20profile". An empty list
// gives an empty body.
QByteArray formBody(const QList<QPair<QString, QString>> &form)
{
    QByteArray body;
    for (const auto &[key, value] : form) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Returns the member only when it is a JSON string. A missing member, a non-string value or a
// non-object gives an empty QString, which callers treat as absent.
QString text(const Json &object, const char *name)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? platform::fromStd(it->get<std::string>()) : QString();
}

// Collects only the string entries of an array member. A missing or non-array member gives an
// empty list.
QStringList texts(const Json &object, const char *name)
{
    QStringList out;
    const auto it = object.find(name);
    if (it != object.end() && it->is_array())
        for (const Json &v : *it)
            if (v.is_string())
                out << platform::fromStd(v.get<std::string>());
    return out;
}

// The OAuth error of a token endpoint answer: "invalid_grant" or "invalid_grant: why".
QString oauthError(const platform::HttpResponse &response)
{
    // A body that is not JSON, or that has no "error" member, falls back to the status, such as
    // "HTTP 500".
    try {
        const Json body = platform::parseJson(response.body.toStdString());
        if (const QString error = text(body, "error"); !error.isEmpty()) {
            const QString description = text(body, "error_description");
            return description.isEmpty() ? error : error + QStringLiteral(": ") + description;
        }
    } catch (const std::exception &) {
    }
    return QStringLiteral("HTTP %1").arg(response.status);
}

// Instants are stored as whole epoch seconds, so any fraction of a second is dropped when tokens
// or discovery are saved.
long long epochSeconds(platform::Instant t) { return duration_cast<seconds>(t.time_since_epoch()).count(); }
platform::Instant fromEpochSeconds(double s) { return platform::Instant(platform::durationFromSeconds(s)); }

} // namespace

OidcClient::OidcClient(OidcClientSettings settings, std::shared_ptr<OidcTokenStore> store)
    : _settings(std::move(settings))
    , _store(std::move(store))
{
    // The hook serves only the token requests of exchangeCode and refreshNow. Discovery,
    // registration, keys, pushed requests and revocation always go through httpSend.
    if (!_settings.tokenEndpointHook)
        _settings.tokenEndpointHook = [](platform::HttpRequest r) { return platform::httpSend(std::move(r)); };
    // Single-shot: schedule re-arms the timer after each refresh or restore, and onRefreshTimer
    // re-arms it when nothing is due yet.
    _refreshTimer.setSingleShot(true);
    connect(&_refreshTimer, &QTimer::timeout, this, [this] { onRefreshTimer(); });
}

OidcClient::~OidcClient()
{
    // Lets a login still waiting in waitForRedirect resume with no answer.
    if (_listener)
        _listener->cancel();
}

QString OidcClient::discoveryUrl(const QString &issuer)
{
    QString base = issuer;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/.well-known/openid-configuration");
}

// Empty when the member is missing or discovery has not been loaded.
QString OidcClient::discoveryText(const char *member) const { return text(_discovery, member); }

// Goes through httpSend, not the token endpoint hook.
QCoro::Task<platform::HttpResponse> OidcClient::postForm(QString url, QList<QPair<QString, QString>> form)
{
    platform::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(url);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request.body = formBody(form);
    co_return co_await platform::httpSend(std::move(request));
}

// keep holds a strong reference across the awaits when the client is owned by a shared_ptr. The
// order matters: registration needs the discovered registration endpoint, and restoreTokens
// compares stored entries with the discovered issuer and the client ID.
QCoro::Task<> OidcClient::initialize()
{
    auto keep = weak_from_this().lock();
    co_await loadDiscovery();
    if (_settings.clientId.isEmpty())
        co_await registerClient();
    co_await restoreTokens();
}

QCoro::Task<> OidcClient::loadDiscovery()
{
    const QString url = discoveryUrl(_settings.issuer);
    const std::optional<QString> cached = co_await _store->read(OidcTokenStore::discoveryKey);
    // A cached entry is used only when it was fetched for the same discovery URL, is younger than
    // discoveryLifetime and holds an object. A missing member makes at() throw, which falls
    // through to a fresh fetch.
    if (cached) {
        try {
            const Json entry = platform::parseJson(platform::toStd(*cached));
            const platform::Instant fetched = fromEpochSeconds(entry.at("fetched_at").get<double>());
            if (text(entry, "url") == url && platform::now() - fetched < discoveryLifetime
                && entry.at("document").is_object()) {
                _discovery = entry.at("document");
                co_return;
            }
        } catch (const std::exception &) {
            // A damaged cache entry is simply fetched again.
        }
    }
    platform::HttpRequest request;
    request.url = QUrl(url);
    request.headers = {{"Accept", "application/json"}};
    const platform::HttpResponse response = co_await platform::httpSend(request);
    // Any status other than 200 is fatal; a stale cache entry is not used as a fallback.
    if (response.status != 200)
        throw SolidAuthException(QStringLiteral("The identity provider at %1 answered HTTP %2 to discovery.")
                                     .arg(_settings.issuer)
                                     .arg(response.status));
    Json document;
    try {
        document = platform::parseJson(response.body.toStdString());
    } catch (const platform::Error &) {
    }
    // A body that failed to parse leaves document null, which fails the object check here.
    if (!document.is_object() || text(document, "authorization_endpoint").isEmpty()
        || text(document, "token_endpoint").isEmpty() || text(document, "issuer").isEmpty())
        throw SolidAuthException(
            QStringLiteral("The identity provider at %1 has no usable discovery document.").arg(_settings.issuer));
    // A mismatched issuer is only logged. From here on, the discovered value is what ID tokens,
    // stored tokens and a redirect's "iss" are checked against.
    if (text(document, "issuer") != _settings.issuer)
        qCWarning(lcOidcClient).noquote() << QStringLiteral("[OidcClient] Discovery names the issuer ")
                                                 + text(document, "issuer") + QStringLiteral(", not ")
                                                 + _settings.issuer + QStringLiteral("; using it anyway");
    _discovery = document;
    const Json entry{
        {"url", platform::toStd(url)}, {"fetched_at", epochSeconds(platform::now())}, {"document", document}};
    co_await _store->write(OidcTokenStore::discoveryKey, platform::compactJson(entry));
}

QCoro::Task<> OidcClient::registerClient()
{
    // Reached only when no client ID was configured.
    const QString endpoint = discoveryText("registration_endpoint");
    if (endpoint.isEmpty())
        throw SolidAuthException(
            QStringLiteral(
                "The identity provider at %1 does not let apps register themselves. Set TIDINGS_OIDC_CLIENT_ID "
                "to the address of Tidings' client identifier document.")
                .arg(_settings.issuer));
    // Registers a public native client with no client secret ("none"), the code and refresh
    // grants, the configured redirect address and the scopes. A post-logout address is added when
    // one is configured.
    Json metadata{{"client_name", platform::toStd(_settings.clientName)},
                  {"application_type", "native"},
                  {"redirect_uris", Json::array({platform::toStd(_settings.redirectUri)})},
                  {"grant_types", Json::array({"authorization_code", "refresh_token"})},
                  {"response_types", Json::array({"code"})},
                  {"token_endpoint_auth_method", "none"},
                  {"scope", platform::toStd(_settings.scopes.join(QLatin1Char(' ')))}};
    if (_settings.postLogoutRedirectUri)
        metadata["post_logout_redirect_uris"] = Json::array({platform::toStd(*_settings.postLogoutRedirectUri)});
    platform::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(endpoint);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.body = QByteArray::fromStdString(metadata.dump());
    const platform::HttpResponse response = co_await platform::httpSend(request);
    QString clientId;
    // Both 200 and 201 are accepted. Any other status, or a body without client_id, ends in the
    // refusal below with the OAuth error text.
    if (response.status == 200 || response.status == 201) {
        try {
            clientId = text(platform::parseJson(response.body.toStdString()), "client_id");
        } catch (const platform::Error &) {
        }
    }
    if (clientId.isEmpty())
        throw SolidAuthException(QStringLiteral("The identity provider at %1 refused to register Tidings (%2).")
                                     .arg(_settings.issuer, oauthError(response)));
    // The new ID is held only in _settings; it is not written to the store here.
    _settings.clientId = clientId;
    qCInfo(lcOidcClient).noquote() << QStringLiteral("[OidcClient] Registered with ") + _settings.issuer;
}

QCoro::Task<> OidcClient::restoreTokens()
{
    // Restores only tokens saved for the same discovered issuer and client ID. A parse failure,
    // including an ID token that cannot be decoded, is logged and leaves no user.
    const auto stored = co_await _store->read(OidcTokenStore::tokensKey);
    if (!stored)
        co_return;
    OidcUser user;
    try {
        const Json entry = platform::parseJson(platform::toStd(*stored));
        if (text(entry, "issuer") != discoveryText("issuer") || text(entry, "client_id") != _settings.clientId)
            co_return; // another login's tokens; the next login overwrites them
        user.accessToken = text(entry, "access_token");
        user.refreshToken = text(entry, "refresh_token");
        user.idToken = text(entry, "id_token");
        // at() throws when "expires_at" is missing, so such an entry counts as unreadable.
        user.expiresAt = fromEpochSeconds(entry.at("expires_at").get<double>());
        user.claims = decodeJwt(user.idToken).claims;
        user.subject = text(user.claims, "sub");
    } catch (const std::exception &e) {
        qCWarning(lcOidcClient).noquote()
            << QStringLiteral("[OidcClient] Stored tokens are unreadable: ") + platform::errorText(e);
        co_return;
    }
    if (user.accessToken.isEmpty())
        co_return;
    _user = user;
    // An expired access token is refreshed at once if a refresh token exists. Without one, the
    // user is forgotten and the store cleared.
    if (authNow() > user.expiresAt) {
        if (user.refreshToken.isEmpty()) {
            co_await forgetUser();
            co_return;
        }
        // A failed refresh drops the user from memory but leaves the store as it was. schedule
        // then only stops the timer, since _user is empty.
        if (!co_await refresh())
            _user.reset();
    }
    schedule();
}

QCoro::Task<std::optional<OidcUser>> OidcClient::login()
{
    auto keep = weak_from_this().lock();
    // state ties the redirect to this request through LoopbackListener, and nonce ties the ID
    // token to it in userFromTokenResponse. verifier is the PKCE secret, sent only at code
    // exchange. 32 random bytes base64url-encode to 43 characters.
    const QString state = platform::crypto::uuidV4();
    const QString nonce = QString::fromLatin1(platform::crypto::base64Url(platform::crypto::randomBytes(32)));
    const QString verifier = QString::fromLatin1(platform::crypto::base64Url(platform::crypto::randomBytes(32)));
    const QStringList methods = texts(_discovery, "code_challenge_methods_supported");
    // "plain" is chosen only when the provider lists methods, includes "plain" and omits "S256".
    // An empty or missing list gives S256, whose challenge is base64url(SHA-256(verifier)).
    const bool plain =
        !methods.isEmpty() && !methods.contains(QStringLiteral("S256")) && methods.contains(QStringLiteral("plain"));
    const QString challenge =
        plain ? verifier
              : QString::fromLatin1(platform::crypto::base64Url(platform::crypto::sha256(verifier.toLatin1())));

    QList<QPair<QString, QString>> params{{QStringLiteral("response_type"), QStringLiteral("code")},
                                          {QStringLiteral("client_id"), _settings.clientId},
                                          {QStringLiteral("redirect_uri"), _settings.redirectUri},
                                          {QStringLiteral("scope"), _settings.scopes.join(QLatin1Char(' '))}};
    // Like scope, the prompts are joined with single spaces.
    if (!_settings.prompts.isEmpty())
        params.append({QStringLiteral("prompt"), _settings.prompts.join(QLatin1Char(' '))});
    params.append(
        {{QStringLiteral("state"), state},
         {QStringLiteral("nonce"), nonce},
         {QStringLiteral("code_challenge"), challenge},
         {QStringLiteral("code_challenge_method"), plain ? QStringLiteral("plain") : QStringLiteral("S256")}});

    QUrl authorization(discoveryText("authorization_endpoint"));
    // With pushed authorization requests, the full parameter set is posted first. The browser
    // address then carries only client_id and the returned request_uri.
    if (_discovery.value("require_pushed_authorization_requests", false)) {
        const platform::HttpResponse pushed =
            co_await postForm(discoveryText("pushed_authorization_request_endpoint"), params);
        QString requestUri;
        try {
            requestUri = text(platform::parseJson(pushed.body.toStdString()), "request_uri");
        } catch (const platform::Error &) {
        }
        if (requestUri.isEmpty())
            throw SolidAuthException(
                QStringLiteral("The identity provider refused the login request (%1).").arg(oauthError(pushed)));
        params = {{QStringLiteral("client_id"), _settings.clientId}, {QStringLiteral("request_uri"), requestUri}};
    }
    // Any query that the authorization endpoint already has is kept, and ours is appended after
    // "&".
    QString query = QString::fromLatin1(formBody(params));
    if (authorization.hasQuery())
        query = authorization.query(QUrl::FullyEncoded) + QLatin1Char('&') + query;
    authorization.setQuery(query, QUrl::StrictMode);

    // Listening starts before the browser opens, so a fast provider cannot beat us to it.
    // A logout's return that nobody came back to would hold the port this login needs.
    if (logoutReturn)
        logoutReturn->cancel();
    // Throws SolidAuthException when the port cannot be bound, before any browser opens. _listener
    // lets cancelLogin and the destructor end the wait.
    auto listener = std::make_unique<LoopbackListener>(QUrl(_settings.redirectUri), state);
    _listener = listener.get();
    qCInfo(lcOidcClient).noquote() << QStringLiteral("[OidcClient] Opening the browser for the login at ")
                                          + _settings.issuer;
    // A browser that fails to start does not end the login. The wait goes on until the address is
    // opened by hand or cancelLogin is called.
    if (!openBrowser()(authorization))
        qCWarning(lcOidcClient)
            << "[OidcClient] The system browser could not be started; the login address must be opened by hand";
    const std::optional<QUrlQuery> answer = co_await listener->waitForRedirect();
    // Destroying the listener as soon as the answer arrives frees the port.
    listener.reset();
    // No answer means the wait was cancelled; the caller gets no user.
    if (!answer)
        co_return std::nullopt;
    if (answer->hasQueryItem(QStringLiteral("error"))) {
        qCInfo(lcOidcClient).noquote()
            << QStringLiteral("[OidcClient] The identity provider ended the login: ")
                   + answer->queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded).left(64);
        co_return std::nullopt;
    }
    // RFC 9207: an answer that names another issuer is a mix-up, not our login.
    if (answer->hasQueryItem(QStringLiteral("iss"))
        && answer->queryItemValue(QStringLiteral("iss"), QUrl::FullyDecoded) != discoveryText("issuer"))
        throw SolidAuthException(QStringLiteral("The login answer came from another identity provider."));
    // A redirect with the right state but no code also ends with no user.
    const QString code = answer->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        co_return std::nullopt;
    // exchangeCode throws on any failure, so _user and the store change only after a validated
    // token response.
    OidcUser user = co_await exchangeCode(code, verifier, nonce);
    _user = user;
    co_await saveTokens();
    schedule();
    Q_EMIT userChanged();
    co_return user;
}

void OidcClient::cancelLogin()
{
    if (_listener)
        _listener->cancel();
}

// Sends the PKCE verifier and the same redirect_uri as the authorization request. The answer is
// validated against this login's nonce.
QCoro::Task<OidcUser> OidcClient::exchangeCode(QString code, QString verifier, QString nonce)
{
    platform::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(discoveryText("token_endpoint"));
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request.body = formBody({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                             {QStringLiteral("code"), code},
                             {QStringLiteral("redirect_uri"), _settings.redirectUri},
                             {QStringLiteral("client_id"), _settings.clientId},
                             {QStringLiteral("code_verifier"), verifier}});
    const platform::HttpResponse response = co_await _settings.tokenEndpointHook(std::move(request));
    co_return co_await userFromTokenResponse(response, nonce, nullptr);
}

// Shared by code exchange (nonce set, previous null) and by refresh (no nonce, previous is the
// current user). Whatever a refresh answer leaves out keeps its previous value.
QCoro::Task<OidcUser> OidcClient::userFromTokenResponse(platform::HttpResponse response, std::optional<QString> nonce,
                                                        const OidcUser *previous)
{
    Json body;
    try {
        body = platform::parseJson(response.body.toStdString());
    } catch (const platform::Error &) {
    }
    if (response.status != 200 || text(body, "access_token").isEmpty())
        throw SolidAuthException(QStringLiteral("The token endpoint at %1 failed: %2")
                                     .arg(discoveryText("token_endpoint"), oauthError(response)));
    // Every token must be bound to this device's key; a bearer token would work for anyone
    // who reads it.
    if (text(body, "token_type").compare(u"DPoP", Qt::CaseInsensitive) != 0)
        throw SolidAuthException(
            QStringLiteral("The identity provider gave a token that is not bound to this device's key."));
    OidcUser user = previous ? *previous : OidcUser{};
    user.accessToken = text(body, "access_token");
    // A provider that does not rotate refresh tokens leaves the old one in force.
    const QString newRefreshToken = text(body, "refresh_token");
    if (!newRefreshToken.isEmpty() || !previous)
        user.refreshToken = newRefreshToken;
    // A missing or non-numeric expires_in gives zero, so the token counts as expired at once. An
    // expires_in of 3600 gives now plus one hour.
    const auto expiresIn = body.find("expires_in");
    user.expiresAt =
        authNow()
        + (expiresIn != body.end() && expiresIn->is_number() ? platform::durationFromSeconds(expiresIn->get<double>())
                                                             : microseconds(0));
    const QString idToken = text(body, "id_token");
    // A refresh answer may omit the ID token and keep the previous claims; a code exchange without
    // one fails.
    if (idToken.isEmpty() && !previous)
        throw SolidAuthException(QStringLiteral("The identity provider gave no ID token."));
    if (!idToken.isEmpty()) {
        IdTokenExpectations expected{discoveryText("issuer"),
                                     _settings.clientId,
                                     nonce,
                                     texts(_discovery, "id_token_signing_alg_values_supported"),
                                     _settings.clockTolerance,
                                     authNow()};
        if (expected.algorithms.isEmpty())
            expected.algorithms << QStringLiteral("RS256"); // the default of OpenID Connect Discovery
        // The cached key set is tried first. It is fetched again, once, only when it has no key
        // matching the token's header.
        Json keys = co_await jwks(false);
        if (!jwksHasKeyFor(keys, decodeJwt(idToken)))
            keys = co_await jwks(true); // the provider may have rotated its keys
        const Json claims = validateIdToken(idToken, keys, expected);
        // A refreshed ID token must name the same subject as before.
        if (previous && text(claims, "sub") != previous->subject)
            throw SolidAuthException(QStringLiteral("The refreshed ID token names another user."));
        user.claims = claims;
        user.subject = text(claims, "sub");
        user.idToken = idToken;
    }
    co_return user;
}

QCoro::Task<Json> OidcClient::jwks(bool reload)
{
    // Returns the cached set unless reload is set. A fetched set replaces the cache only when the
    // status is 200 and the body is an object.
    if (_jwks && !reload) {
        Json copy = *_jwks;
        co_return copy;
    }
    platform::HttpRequest request;
    request.url = QUrl(discoveryText("jwks_uri"));
    request.headers = {{"Accept", "application/json"}};
    const platform::HttpResponse response = co_await platform::httpSend(request);
    Json keys;
    try {
        keys = platform::parseJson(response.body.toStdString());
    } catch (const platform::Error &) {
    }
    if (response.status != 200 || !keys.is_object())
        throw SolidAuthException(
            QStringLiteral("The identity provider's keys could not be read (HTTP %1).").arg(response.status));
    _jwks = keys;
    co_return keys;
}

QCoro::Task<> OidcClient::saveTokens()
{
    // Nothing is written without a user. The issuer and client ID are stored with the tokens
    // because restoreTokens checks both.
    if (!_user)
        co_return;
    const Json entry{
        {"issuer", platform::toStd(discoveryText("issuer"))},  {"client_id", platform::toStd(_settings.clientId)},
        {"access_token", platform::toStd(_user->accessToken)}, {"refresh_token", platform::toStd(_user->refreshToken)},
        {"id_token", platform::toStd(_user->idToken)},         {"expires_at", epochSeconds(_user->expiresAt)}};
    co_await _store->write(OidcTokenStore::tokensKey, platform::compactJson(entry));
}

QCoro::Task<std::optional<OidcUser>> OidcClient::refresh()
{
    auto keep = weak_from_this().lock();
    // The refresh is started through _refreshing.join, and its result is what this returns.
    const std::function<QCoro::Task<std::optional<OidcUser>>()> start = [this] { return refreshNow(); };
    co_return co_await _refreshing.join(start);
}

QCoro::Task<std::optional<OidcUser>> OidcClient::refreshNow()
{
    // Nothing is sent without a user or a refresh token.
    if (!_user || _user->refreshToken.isEmpty())
        co_return std::nullopt;
    // The copy keeps the request and the subject check tied to the tokens as they were before the
    // awaits.
    const OidcUser previous = *_user;
    platform::HttpRequest request;
    request.method = "POST";
    request.url = QUrl(discoveryText("token_endpoint"));
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    request.body = formBody({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                             {QStringLiteral("refresh_token"), previous.refreshToken},
                             {QStringLiteral("client_id"), _settings.clientId}});
    try {
        const platform::HttpResponse response = co_await _settings.tokenEndpointHook(std::move(request));
        OidcUser user = co_await userFromTokenResponse(response, std::nullopt, &previous);
        _user = user;
        co_await saveTokens();
        qCInfo(lcOidcClient) << "[OidcClient] Tokens refreshed";
        schedule();
        Q_EMIT userChanged();
        co_return user;
    } catch (const std::exception &e) {
        qCWarning(lcOidcClient).noquote()
            << QStringLiteral("[OidcClient] Token refresh failed: ") + platform::errorText(e);
        co_return std::nullopt;
    }
}

void OidcClient::schedule()
{
    // Arms the timer refreshBeforeExpiry ahead of expiry when a refresh token exists, and at
    // expiry otherwise. A due time already past falls back to the time left, or zero. The +1 ms
    // lands just past the boundary: 90 s left with a 60 s margin gives 30001 ms, and at that point
    // onRefreshTimer sees less than the margin left. The cap of 24 hours keeps the delay within
    // int.
    _refreshTimer.stop();
    if (!_user)
        return;
    const auto left = _user->expiresAt - authNow();
    auto due = _user->refreshToken.isEmpty() ? left : left - _settings.refreshBeforeExpiry;
    if (due < microseconds(0))
        due = left > microseconds(0) ? left : microseconds(0);
    _refreshTimer.start(int(std::min<long long>(duration_cast<milliseconds>(due).count() + 1, 24LL * 3600 * 1000)));
}

QCoro::Task<> OidcClient::onRefreshTimer()
{
    auto keep = weak_from_this().lock();
    if (!_user)
        co_return;
    // The time left is measured again when the timer fires, so a wake-up forced by the 24-hour cap
    // simply re-arms.
    const auto left = _user->expiresAt - authNow();
    if (_user->refreshToken.isEmpty()) {
        if (left <= microseconds(0)) {
            qCInfo(lcOidcClient)
                << "[OidcClient] The access token expired and cannot be refreshed; forgetting the user";
            try {
                co_await forgetUser();
            } catch (const std::exception &e) {
                qCWarning(lcOidcClient).noquote()
                    << QStringLiteral("[OidcClient] Forgetting the user failed: ") + platform::errorText(e);
            }
        } else {
            schedule();
        }
        co_return;
    }
    if (left > _settings.refreshBeforeExpiry) {
        schedule();
        co_return;
    }
    // When a refresh fails while the access token is still valid, the timer is armed once more for
    // just after expiry. At that point the time left is within the margin, so refresh is tried
    // again.
    if (!co_await refresh() && _user && _user->expiresAt > authNow())
        _refreshTimer.start(
            int(duration_cast<milliseconds>(_user->expiresAt - authNow()).count() + 1)); // once more at expiry
}

QCoro::Task<> OidcClient::revoke(QString token, QString hint)
{
    const QString endpoint = discoveryText("revocation_endpoint");
    // Best effort: an empty token or a missing revocation endpoint skips the call, and failures
    // are only logged, so logout carries on.
    if (token.isEmpty() || endpoint.isEmpty())
        co_return;
    try {
        QList<QPair<QString, QString>> form{{QStringLiteral("token"), token},
                                            {QStringLiteral("token_type_hint"), hint},
                                            {QStringLiteral("client_id"), _settings.clientId}};
        const platform::HttpResponse response = co_await postForm(endpoint, std::move(form));
        if (response.status != 200)
            qCWarning(lcOidcClient).noquote()
                << QStringLiteral("[OidcClient] Revoking the %1 failed: %2").arg(hint, oauthError(response));
    } catch (const std::exception &e) {
        qCWarning(lcOidcClient).noquote()
            << QStringLiteral("[OidcClient] Revoking the %1 failed: %2").arg(hint, platform::errorText(e));
    }
}

QCoro::Task<> OidcClient::logout()
{
    auto keep = weak_from_this().lock();
    _refreshTimer.stop();
    // The user is copied before the awaits. The refresh token is revoked before the access token.
    const std::optional<OidcUser> user = _user;
    if (user) {
        co_await revoke(user->refreshToken, QStringLiteral("refresh_token"));
        co_await revoke(user->accessToken, QStringLiteral("access_token"));
    }
    if (_settings.postLogoutRedirectUri) {
        // With a post-logout address set but no end-session endpoint, this throws before
        // forgetUser, so the local tokens stay in place.
        if (discoveryText("end_session_endpoint").isEmpty())
            throw SolidAuthException(
                QStringLiteral("The identity provider offers no way to end its session from the app."));
        endSessionInBrowser(user ? user->idToken : QString());
    }
    co_await forgetUser();
}

void OidcClient::endSessionInBrowser(const QString &idToken)
{
    // setQuery replaces any query the end-session endpoint had. id_token_hint is sent only when an
    // ID token is known, and a fresh state ties the return to this logout.
    const QString state = platform::crypto::uuidV4();
    QList<QPair<QString, QString>> params;
    if (!idToken.isEmpty())
        params.append({QStringLiteral("id_token_hint"), idToken});
    params.append({{QStringLiteral("client_id"), _settings.clientId},
                   {QStringLiteral("post_logout_redirect_uri"), *_settings.postLogoutRedirectUri},
                   {QStringLiteral("state"), state}});
    QUrl url(discoveryText("end_session_endpoint"));
    url.setQuery(QString::fromLatin1(formBody(params)), QUrl::StrictMode);
    // The provider sends the browser back to our address; answer it with a page rather than
    // a connection error, then stop listening. Nothing waits for it.
    try {
        // Only one logout listener lives at a time. Cancelling an earlier one emits its finished
        // signal, which deletes it.
        if (logoutReturn)
            logoutReturn->cancel();
        // The listener has no parent and deletes itself on finished. The two-minute timer cancels
        // it, which leads to that same deletion.
        auto *listener = new LoopbackListener(QUrl(*_settings.postLogoutRedirectUri), state);
        connect(listener, &LoopbackListener::finished, listener, &QObject::deleteLater);
        logoutReturn = listener;
        QTimer::singleShot(minutes(2), listener, &LoopbackListener::cancel);
    } catch (const platform::Error &e) {
        // A platform::Error raised while setting up the listener is logged, and the browser still
        // opens.
        qCInfo(lcOidcClient).noquote() << QStringLiteral("[OidcClient] Not waiting for the logout's return: ")
                                              + e.message();
    }
    if (!openBrowser()(url))
        qCWarning(lcOidcClient) << "[OidcClient] The system browser could not be started to end the session";
}

QCoro::Task<> OidcClient::forgetUser()
{
    auto keep = weak_from_this().lock();
    // Clears the user and the cached keys, then calls removeAll on the store. userChanged is
    // emitted only when a user was held.
    _refreshTimer.stop();
    const bool had = _user.has_value();
    _user.reset();
    _jwks.reset();
    co_await _store->removeAll();
    if (had)
        Q_EMIT userChanged();
}

} // namespace hallpass

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dates.h"
#include "platform/errors.h"

#include <QString>

namespace hallpass {

// The result of a login: a DPoP-bound access token, the user's WebID, the issuer and the
// token's expiry. Its text form leaves the token out, so it can go into a log line.
class SolidAuthData {
public:
    SolidAuthData() = default;
    SolidAuthData(QString accessToken, QString webId, QString issuer, platform::Instant expiresAt)
        : _accessToken(std::move(accessToken))
        , _webId(std::move(webId))
        , _issuer(std::move(issuer))
        , _expiresAt(expiresAt)
    {}

    const QString &accessToken() const { return _accessToken; }
    const QString &webId() const { return _webId; }
    const QString &issuer() const { return _issuer; }
    platform::Instant expiresAt() const { return _expiresAt; }
    // Against the clock that token times are read with (the identity provider's).
    bool isExpired() const;
    QString toString() const;

private:
    QString _accessToken;
    QString _webId;
    QString _issuer;
    platform::Instant _expiresAt{};
};

class SolidAuthException : public platform::Error {
public:
    using platform::Error::Error;
    QString kind() const override { return QStringLiteral("SolidAuthException"); }
};

// No authorisation response came back from the browser, or it carried an error.
class SolidAuthTokenException : public SolidAuthException {
public:
    SolidAuthTokenException() : SolidAuthException(QStringLiteral("Login cancelled or failed.")) {}
    QString kind() const override { return QStringLiteral("SolidAuthTokenException"); }
};

// The WebID profile (or server root) that names the issuer could not be read.
class SolidAuthDiscoveryException : public SolidAuthException {
public:
    SolidAuthDiscoveryException(QString message, QString webId)
        : SolidAuthException(std::move(message))
        , _webId(std::move(webId))
    {}
    QString kind() const override
    {
        return QStringLiteral("SolidAuthDiscoveryException(") + _webId + QStringLiteral(")");
    }
    const QString &webId() const { return _webId; }

private:
    QString _webId;
};

// The clock that token lifetimes are judged by: the identity provider's time as the server
// clock knows it. Replaceable so that a test can let a token age without waiting an hour.
platform::Instant authNow();
void setAuthClock(std::function<platform::Instant()> clock);

} // namespace hallpass

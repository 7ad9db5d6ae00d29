// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QCoroTask>

namespace hallpass {

class WebIdUtils {
public:
    // The OpenID issuer named by a WebID profile ("solid:oidcIssuer", JSON-LD or Turtle),
    // or the origin of the address when the document names none (a server address typed
    // instead of a WebID). A status other than 200 fails with SolidAuthDiscoveryException.
    static QCoro::Task<QString> getIssuer(QString webIdOrServer);

    // The issuer found in a profile document's text, or empty.
    static QString issuerInProfile(const QByteArray &body);
};

} // namespace hallpass

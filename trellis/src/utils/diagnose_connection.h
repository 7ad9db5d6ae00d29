// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>

namespace trellis {

enum class NetworkStatus { offline, unknownHost, unreachable, reachable, unknown };

// What the connection probes may use. The two public resolvers answer the "is there an
// internet at all" question; tests point them at loopback.
struct NetworkProbes {
    QStringList internetCheckHosts{QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")};
    quint16 internetCheckPort = 443;
    std::chrono::milliseconds attemptTimeout{5000};
    std::chrono::milliseconds retryPause{1000};
    std::chrono::milliseconds internetCheckTimeout{3000};
};
NetworkProbes &networkProbes();

// Why an address could not be reached: no network, a name that does not resolve, a server
// that does not answer, or a server that answers (so the failure was elsewhere).
QCoro::Task<NetworkStatus> diagnoseConnection(QString address);

// The sentence for a status, naming the address's host.
QString connectionSentence(NetworkStatus status, const QString &address);
// `sentence`, a space and the diagnosis of `address`.
QCoro::Task<QString> connectionFailureMessage(QString sentence, QString address);

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/utils/diagnose_connection.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QCoroAbstractSocket>
#include <QCoroSignal>
#include <QCoroTimer>
#include <functional>
#include <memory>

namespace trellis {

namespace {

// Every sentence here is translated in the "SolidLogin" context.
QString tr(const char *text) { return QCoreApplication::translate("SolidLogin", text); }

QUrl parseAddress(const QString &address)
{
    const QString text = address.trimmed();
    QUrl url(text);
    if (url.host().isEmpty())
        url = QUrl(QStringLiteral("https://") + text);
    return url;
}

bool isLoopbackName(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Awaits a single-shot timer. Used as the pause between two attempts.
QCoro::Task<> pause(std::chrono::milliseconds time)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(time);
    co_await timer;
}

// Fires at most once, so that a wait on it cannot see two firings before it resumes.
class Once : public QObject {
    Q_OBJECT
public:
    bool fired = false;
    void fire()
    {
        // Both the deadline and the lookup callback may call fire(); the later call returns here.
        if (fired)
            return;
        fired = true;
        Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

// One name lookup, ended after `timeout` (QHostInfo has no deadline of its own).
QCoro::Task<bool> resolves(QString host, std::chrono::milliseconds timeout)
{
    // Shared so that the lookup callback, which captures both pointers, keeps them alive even
    // after this coroutine has finished.
    auto once = std::make_shared<Once>();
    auto found = std::make_shared<bool>(false);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, once.get(), &Once::fire);
    const int id = QHostInfo::lookupHost(host, once.get(), [once, found](const QHostInfo &info) {
        *found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        once->fire();
    });
    deadline.start(timeout);
    // If the answer came before this line, done has already been emitted and a wait would never
    // resume, so it is skipped.
    if (!once->fired)
        co_await qCoro(once.get(), &Once::done);
    deadline.stop();
    // On a timeout or a failed lookup, the pending lookup is abandoned.
    if (!*found)
        QHostInfo::abortHostLookup(id);
    const bool result = *found;
    co_return result;
}

QCoro::Task<bool> connects(QString host, quint16 port, std::chrono::milliseconds timeout)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    // False on timeout or on a connection error. The socket is then aborted in either case.
    const bool connected = co_await qCoro(socket).waitForConnected(timeout);
    socket.abort();
    co_return connected;
}

// Runs the attempt at most twice, with retryPause between, and stops at the first success. With
// the defaults, two failures take up to 5 + 1 + 5 = 11 s.
QCoro::Task<bool> twoAttempts(const std::function<QCoro::Task<bool>()> &attempt)
{
    const NetworkProbes &probes = networkProbes();
    for (int i = 0; i < 2; ++i) {
        if (i > 0)
            co_await pause(probes.retryPause);
        const bool ok = co_await attempt();
        if (ok)
            co_return true;
    }
    co_return false;
}

QCoro::Task<bool> internetReachable()
{
    // A copy, so the host list being iterated stays fixed across the awaits.
    const NetworkProbes probes = networkProbes();
    for (const QString &host : probes.internetCheckHosts) {
        // Hosts are tried in order, and the first TCP connection proves the internet. With the
        // defaults, being offline costs up to 2 × 3 = 6 s.
        const bool ok = co_await connects(host, probes.internetCheckPort, probes.internetCheckTimeout);
        if (ok)
            co_return true;
    }
    co_return false;
}

} // namespace

NetworkProbes &networkProbes()
{
    // One object for the whole process. Tests change its fields through the returned reference.
    static NetworkProbes probes;
    return probes;
}

QCoro::Task<NetworkStatus> diagnoseConnection(QString address)
{
    const QUrl url = parseAddress(address);
    const QString host = url.host();
    if (host.isEmpty())
        co_return NetworkStatus::unknown;
    // A server on this computer (a self-hoster's, or one under test) needs neither a
    // network card nor the internet: asking for them would call a working setup offline.
    const bool local = isLoopbackName(host);
    if (!local) {
        // Only an interface that is up and not loopback counts. With none, the result is offline
        // without any network wait.
        bool anyInterface = false;
        for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces())
            if (iface.flags().testFlag(QNetworkInterface::IsUp)
                && !iface.flags().testFlag(QNetworkInterface::IsLoopBack))
                anyInterface = true;
        if (!anyInterface)
            co_return NetworkStatus::offline;
    }
    const auto timeout = networkProbes().attemptTimeout;
    // Named, not temporaries of the awaited expressions: GCC 12 destroys those twice.
    const std::function<QCoro::Task<bool>()> lookup = [host, timeout] { return resolves(host, timeout); };
    const bool named = co_await twoAttempts(lookup);
    // A local server counts as having internet, so the public hosts are never probed and a failure
    // cannot be reported as offline.
    bool internet = local;
    // A name that does not resolve gives unknownHost when the internet answers, and offline
    // otherwise.
    if (!named) {
        if (!internet)
            internet = co_await internetReachable();
        co_return internet ? NetworkStatus::unknownHost : NetworkStatus::offline;
    }
    const quint16 port = quint16(url.port(url.scheme() == u"http" ? 80 : 443));
    const std::function<QCoro::Task<bool>()> connect = [host, port, timeout] { return connects(host, port, timeout); };
    const bool open = co_await twoAttempts(connect);
    if (open)
        co_return NetworkStatus::reachable;
    // The internet is probed only when needed, here and in the name branch. A silent server gives
    // unreachable if the internet answers, and offline otherwise.
    if (!internet)
        internet = co_await internetReachable();
    co_return internet ? NetworkStatus::unreachable : NetworkStatus::offline;
}

QString connectionSentence(NetworkStatus status, const QString &address)
{
    const QUrl url = parseAddress(address);
    // When no host parses, the raw address is named instead.
    const QString host = url.host().isEmpty() ? address : url.host();
    switch (status) {
    case NetworkStatus::offline:
        return tr("This device is not connected to the internet — check your Wi-Fi or cable and try again.");
    case NetworkStatus::unknownHost:
        return tr("The internet is reachable but the server name ") + host
               + tr(" cannot be found — check that the address is correct.");
    case NetworkStatus::unreachable:
        return host + tr(" is not responding — the server may be down, or blocked by a firewall.");
    case NetworkStatus::reachable:
        return host
               + tr(" is reachable, so the connection is fine. The sign-in did not complete — the login window may "
                    "have been closed, or the server refused the request. Please try again.");
    case NetworkStatus::unknown:
        // unknown, and any other value, ends with the general sentence below.
        break;
    }
    return tr("The server may be inaccessible or down.");
}

QCoro::Task<QString> connectionFailureMessage(QString sentence, QString address)
{
    const NetworkStatus status = co_await diagnoseConnection(address);
    // The caller's sentence is joined to the diagnosis with one space.
    co_return sentence + QLatin1Char(' ') + connectionSentence(status, address);
}

} // namespace trellis

#include "diagnose_connection.moc"

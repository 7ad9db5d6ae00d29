// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/testing/css_fixture.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "platform/errors.h"
#include "platform/http_client.h"
#include "platform/json.h"
#include "platform/wait.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace cairn::testing {

namespace {

// Runs a Community Solid Server under node for tests and drives its account API. start() picks a
// loopback port the first time, launches the server over a temporary data folder and polls the
// base URL every 250 ms until it answers or 90 seconds pass. stop() ends the process and deletes
// the data, while stopKeepingData() keeps folder and port for a later start(). The account helpers
// chain in order: the password login gives an account token, the account index gives the
// client-credentials control, and those credentials plus a DPoP proof buy an access token. Each
// exchange blocks in waitForTask.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw platform::Error(QStringLiteral("No free loopback port for the Solid server"));
    return probe.serverPort();
}

// True when the request completes without a platform::Error; the 2-second deadline keeps each poll
// short.
QCoro::Task<bool> answers(const QUrl &url)
{
    platform::HttpRequest request;
    request.url = url;
    request.deadline = std::chrono::seconds(2);
    try {
        co_await platform::httpSend(request);
        co_return true;
    } catch (const platform::Error &) {
        co_return false;
    }
}

using platform::Json;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// Only status 200 is accepted; the step names the failing call in the message, e.g. "Discovery
// answered 404: …".
Json expectJson(const platform::HttpResponse &response, const char *step)
{
    if (response.status != 200)
        throw platform::Error(QStringLiteral("%1 answered %2: %3")
                                  .arg(QLatin1String(step))
                                  .arg(response.status)
                                  .arg(QString::fromUtf8(response.body)));
    return Json::parse(response.body.toStdString());
}

// The member has to exist and be a JSON string; otherwise the error quotes the whole object.
QString text(const Json &json, const char *name)
{
    if (!json.contains(name) || !json[name].is_string())
        throw platform::Error(
            QStringLiteral("No \"%1\" in %2").arg(QLatin1String(name), platform::fromStd(json.dump())));
    return platform::fromStd(json[name].get<std::string>());
}

} // namespace

platform::HttpResponse sendAndWait(const QByteArray &method, const QString &url, const Headers &headers,
                                   const QByteArray &body)
{
    platform::HttpRequest request;
    request.method = method;
    request.url = QUrl(url);
    request.headers = headers;
    request.body = body;
    return platform::waitForTask(platform::httpSend(request));
}

// A status other than 200 gives an empty token instead of throwing, so tests can check a rejected
// password by its status.
std::pair<int, QString> CssServer::passwordLogin(const QString &email, const QString &password) const
{
    const Json credentials{{"email", email.toStdString()}, {"password", password.toStdString()}};
    const platform::HttpResponse r = sendAndWait("POST", baseUrl() + QStringLiteral(".account/login/password/"),
                                                 {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
                                                 QByteArray::fromStdString(credentials.dump()));
    return {r.status, r.status == 200 ? text(Json::parse(r.body.toStdString()), "authorization") : QString()};
}

// The client-credentials URL is read from the index's controls.account. Content-Type is added only
// after the index GET, which sends no body.
ClientCredentials CssServer::clientCredentials(const QString &email, const QString &password,
                                               const QString &webId) const
{
    const auto [status, token] = passwordLogin(email, password);
    if (status != 200)
        throw platform::Error(QStringLiteral("The password login answered %1").arg(status));
    Headers headers{{"Accept", "application/json"}, {"Authorization", "CSS-Account-Token " + token.toUtf8()}};
    const Json index =
        expectJson(sendAndWait("GET", baseUrl() + QStringLiteral(".account/"), headers), "The account index");
    headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    const Json request{{"name", "tidings-test"}, {"webId", webId.toStdString()}};
    const Json created = expectJson(sendAndWait("POST", text(index["controls"]["account"], "clientCredentials"),
                                                headers, QByteArray::fromStdString(request.dump())),
                                    "The client credentials control");
    return {text(created, "id"), text(created, "secret")};
}

QString CssServer::dpopAccessToken(const ClientCredentials &credentials, const hallpass::DpopKeyManager &keys) const
{
    const QString tokenEndpoint = text(
        expectJson(sendAndWait("GET", baseUrl() + QStringLiteral(".well-known/openid-configuration"), {}), "Discovery"),
        "token_endpoint");
    // Id and secret are percent-encoded before joining with ':', so a colon inside either cannot
    // move the split for HTTP Basic.
    const QByteArray basic =
        QUrl::toPercentEncoding(credentials.id) + ':' + QUrl::toPercentEncoding(credentials.secret);
    const QString proof =
        platform::waitForTask(hallpass::DpopTokenGenerator::generateForTokenEndpoint(keys, tokenEndpoint));
    const Json tokens = expectJson(sendAndWait("POST", tokenEndpoint,
                                               {{"Authorization", "Basic " + basic.toBase64()},
                                                {"Content-Type", "application/x-www-form-urlencoded"},
                                                {"DPoP", proof.toLatin1()}},
                                               "grant_type=client_credentials&scope=webid"),
                                   "The token endpoint");
    // The server could answer with a plain Bearer token; only a DPoP-bound one is accepted.
    if (text(tokens, "token_type") != QStringLiteral("DPoP"))
        throw platform::Error(QStringLiteral("The token endpoint gave a token that is not DPoP-bound"));
    return text(tokens, "access_token");
}

// Also deletes the data folder through stop().
CssServer::~CssServer() { stop(); }

QString CssServer::baseUrl() const { return QStringLiteral("http://localhost:%1/").arg(_port); }

// `_output` is mutable so that this const reader can also drain output still waiting on the
// process.
QString CssServer::output() const
{
    if (_process)
        _output += _process->readAll();
    return QString::fromUtf8(_output);
}

void CssServer::start()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        throw platform::Error(QStringLiteral("node is not installed; run scripts/setup.sh --test"));
    const QString server = QStringLiteral(TIDINGS_SOURCE_DIR)
                           + QStringLiteral("/third_party/css/node_modules/@solid/community-server/bin/server.js");
    if (!QFileInfo::exists(server))
        throw platform::Error(QStringLiteral("The Community Solid Server is not installed at ") + server
                              + QStringLiteral("; run scripts/setup.sh --test"));

    // Only the first start, or the first after stop(), makes a folder and a port; after
    // stopKeepingData() both are reused, so the server comes back at the same address with the
    // same accounts.
    if (!_data) {
        _data = std::make_unique<QTemporaryDir>();
        _port = freePort();
    }
    _process = std::make_unique<QProcess>();
    // Merged so that error output also reaches `_output` and the failure messages.
    _process->setProcessChannelMode(QProcess::MergedChannels);
    // Drained as it comes, so a chatty server never blocks on a full pipe.
    QObject::connect(_process.get(), &QProcess::readyRead, _process.get(), [this] { _output += _process->readAll(); });
#ifdef Q_OS_LINUX
    // A test that crashes must not leave a server running behind it.
    _process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    // A file-backed configuration over `_data`, addressed as baseUrl() on `_port`, logging
    // warnings only.
    _process->start(node, {server, QStringLiteral("-c"), QStringLiteral("@css:config/file.json"), QStringLiteral("-f"),
                           _data->path(), QStringLiteral("-b"), baseUrl(), QStringLiteral("-p"), QString::number(_port),
                           QStringLiteral("-l"), QStringLiteral("warn")});
    if (!_process->waitForStarted(10000))
        throw platform::Error(QStringLiteral("Could not start node: ") + _process->errorString());

    const QDeadlineTimer deadline(std::chrono::seconds(90));
    while (!deadline.hasExpired()) {
        // A server that has exited cannot answer, so the wait ends at once with its output.
        if (_process->state() != QProcess::Running)
            throw platform::Error(QStringLiteral("The Solid server stopped while starting:\n") + output());
        if (platform::waitForTask(answers(QUrl(baseUrl()))))
            return;
        // The pause runs through a timer in an event loop rather than a sleep, so the readyRead
        // drain keeps emptying the pipe meanwhile.
        QTimer pause;
        pause.start(250);
        platform::waitForTask([](QTimer &t) -> QCoro::Task<> { co_await t; }(pause));
    }
    const QString log = output();
    stop();
    throw platform::Error(QStringLiteral("The Solid server did not answer within 90 seconds:\n") + log);
}

void CssServer::stop()
{
    // The data folder goes only after the process has ended, since the server writes into it.
    stopKeepingData();
    _data.reset();
}

void CssServer::stopKeepingData()
{
    if (!_process)
        return;
    // Asks the process to end first, and kills it only if it is still running after 10 seconds.
    if (_process->state() != QProcess::NotRunning) {
        _process->terminate();
        if (!_process->waitForFinished(10000)) {
            _process->kill();
            _process->waitForFinished(5000);
        }
    }
    // A last drain before the process is freed, so its final output stays in `_output`.
    _output += _process->readAll();
    _process.reset();
}

} // namespace cairn::testing

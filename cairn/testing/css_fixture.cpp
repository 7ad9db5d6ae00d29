#include "cairn/testing/css_fixture.h"
#include "platform/errors.h"
#include "platform/http_client.h"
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

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw platform::Error(QStringLiteral("No free loopback port for the Solid server"));
    return probe.serverPort();
}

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

} // namespace

CssServer::~CssServer() { stop(); }

QString CssServer::baseUrl() const { return QStringLiteral("http://localhost:%1/").arg(_port); }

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

    _data = std::make_unique<QTemporaryDir>();
    _port = freePort();
    _process = std::make_unique<QProcess>();
    _process->setProcessChannelMode(QProcess::MergedChannels);
    // Drained as it comes, so a chatty server never blocks on a full pipe.
    QObject::connect(_process.get(), &QProcess::readyRead, _process.get(),
                     [this] { _output += _process->readAll(); });
#ifdef Q_OS_LINUX
    // A test that crashes must not leave a server running behind it.
    _process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    _process->start(node, {server, QStringLiteral("-c"), QStringLiteral("@css:config/file.json"), QStringLiteral("-f"),
                           _data->path(), QStringLiteral("-b"), baseUrl(), QStringLiteral("-p"), QString::number(_port),
                           QStringLiteral("-l"), QStringLiteral("warn")});
    if (!_process->waitForStarted(10000))
        throw platform::Error(QStringLiteral("Could not start node: ") + _process->errorString());

    const QDeadlineTimer deadline(std::chrono::seconds(90));
    while (!deadline.hasExpired()) {
        if (_process->state() != QProcess::Running)
            throw platform::Error(QStringLiteral("The Solid server stopped while starting:\n") + output());
        if (platform::waitForTask(answers(QUrl(baseUrl()))))
            return;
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
    if (!_process)
        return;
    if (_process->state() != QProcess::NotRunning) {
        _process->terminate();
        if (!_process->waitForFinished(10000)) {
            _process->kill();
            _process->waitForFinished(5000);
        }
    }
    _output += _process->readAll();
    _process.reset();
    _data.reset();
}

} // namespace cairn::testing

#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace cairn::testing {

// A real Community Solid Server on a free loopback port, storing its pods in a
// throw-away folder. Starting it takes several seconds: start one per test program.
class CssServer {
public:
    CssServer() = default;
    ~CssServer();
    CssServer(const CssServer &) = delete;
    CssServer &operator=(const CssServer &) = delete;

    // Starts the server and waits until it answers. Fails with a platform::Error saying
    // what is missing when node or the server package is not installed.
    void start();
    void stop();

    // "http://localhost:<port>/": the server checks the host name in WebIDs, client ids
    // and proofs, so it must be addressed by the name it was started with.
    QString baseUrl() const;
    quint16 port() const { return _port; }
    // The server's output so far, for failure messages.
    QString output() const;

private:
    std::unique_ptr<QProcess> _process;
    std::unique_ptr<QTemporaryDir> _data;
    quint16 _port = 0;
    mutable QByteArray _output;
};

} // namespace cairn::testing

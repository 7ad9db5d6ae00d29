// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints "name value unit" lines: our key derivation and proof rates, and the same work
// done by the reference tools in this run, so that run.sh can print ratios.
#include "cairn/src/solid/utils/key_derivation.h"
#include "hallpass/src/dpop/dpop_key_manager.h"
#include "hallpass/src/dpop/dpop_token_generator.h"
#include "platform/crypto_rsa.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <ctime>

namespace {

// libargon2's command times the hash itself with clock(), the processor time of all its
// threads (no process start); it prints "<s> seconds". We report our processor time
// (like with like) and our wall time; a fresh process also pays for first touching its
// 10 MB, which ours does once.
double argon2CommandSeconds(int runs)
{
    static const QRegularExpression secondsLine(QStringLiteral("^([0-9.]+) seconds$"),
                                                QRegularExpression::MultilineOption);
    double total = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QStringLiteral("argon2"),
                {QStringLiteral("0123456789abcdef"), QStringLiteral("-id"), QStringLiteral("-t"), QStringLiteral("1"),
                 QStringLiteral("-k"), QStringLiteral("10000"), QStringLiteral("-p"), QStringLiteral("4"),
                 QStringLiteral("-l"), QStringLiteral("32")});
        p.write("benchmark security key");
        p.closeWriteChannel();
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return -1;
        const auto m = secondsLine.match(QString::fromUtf8(p.readAllStandardOutput()));
        if (!m.hasMatch())
            return -1;
        total += m.captured(1).toDouble();
    }
    return total / runs;
}

double opensslSignsPerSecond()
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("speed"), QStringLiteral("-seconds"), QStringLiteral("3"), QStringLiteral("rsa2048")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression row(QStringLiteral("^rsa 2048 bits\\s+\\S+\\s+\\S+\\s+([0-9.]+)"),
                                        QRegularExpression::MultilineOption);
    const auto m = row.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

template<typename F>
double perSecond(double seconds, F &&work)
{
    QElapsedTimer timer;
    timer.start();
    long long count = 0;
    while (timer.nsecsElapsed() < qint64(seconds * 1e9)) {
        work();
        ++count;
    }
    return double(count) / (double(timer.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;

    // Warm-up, then the same number of derivations as the command runs.
    cairn::deriveKeysNow(QStringLiteral("benchmark security key"), "0123456789abcdef");
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    for (int i = 0; i < runs; ++i)
        cairn::deriveKeysNow(QStringLiteral("benchmark security key"), "0123456789abcdef");
    const double oursCpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC / runs;
    const double ours = double(timer.nsecsElapsed()) / 1e9 / runs;
    timer.restart();
    for (int i = 0; i < runs; ++i)
        platform::waitForTask(cairn::deriveKeys(QStringLiteral("benchmark security key"), "0123456789abcdef"));
    const double oursAsync = double(timer.nsecsElapsed()) / 1e9 / runs;
    std::printf("deriveKeys_cpu %.4f s\n", oursCpu);
    std::printf("deriveKeys_wall %.4f s\n", ours);
    std::printf("deriveKeys_off_thread %.4f s\n", oursAsync);
    std::printf("argon2_command %.4f s\n", argon2CommandSeconds(runs));

    auto keys = platform::waitForTask(hallpass::DpopKeyManager::getInstance());
    const QString token = QStringLiteral("an-access-token");
    const QString url = QStringLiteral("https://pod.example/alice/tidings/data/feeds.ttl");
    std::printf("proofs %.1f /s\n",
                perSecond(3, [&] { hallpass::DpopTokenGenerator::proof(token, url, QStringLiteral("GET"), *keys); }));
    std::printf("proofs_parsing_key_each_time %.1f /s\n", perSecond(3, [&] {
                    platform::crypto::PrivateKey::fromPem(keys->keyPair().privateKeyPem).signRs256("x");
                }));
    const auto bare = platform::crypto::PrivateKey::fromPem(keys->keyPair().privateKeyPem);
    std::printf("bare_rs256_signature %.1f /s\n", perSecond(3, [&] { bare.signRs256("header.claims"); }));
    std::printf("openssl_speed_rsa2048_sign %.1f /s\n", opensslSignsPerSecond());
    return 0;
}

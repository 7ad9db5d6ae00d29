// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QUuid>

using namespace platform;

// Runs against the real keyring: scripts/test.sh starts gnome-keyring on a private
// session bus for the whole test run.
class SecureStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus with a keyring (run under scripts/test.sh)");
        // Entries of one run never meet those of another.
        SecureStore::setService(QStringLiteral("tidings-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    }

    void writeReadReplaceRemove()
    {
        const QString key = QStringLiteral("_store_test_value");
        QCOMPARE(waitForTask(SecureStore::read(key)), std::nullopt);
        QVERIFY(!waitForTask(SecureStore::contains(key)));
        // Removing what is not there is no failure.
        waitForTask(SecureStore::remove(key));

        const QString first = QStringLiteral("ünï “quoted” \n line\t{json:\"x\"}");
        waitForTask(SecureStore::write(key, first));
        QCOMPARE(waitForTask(SecureStore::read(key)), std::optional<QString>(first));
        waitForTask(SecureStore::write(key, QStringLiteral("second")));
        QCOMPARE(waitForTask(SecureStore::read(key)), std::optional<QString>(QStringLiteral("second")));
        // An empty text is a value, not an absent entry.
        waitForTask(SecureStore::write(key, QString()));
        QCOMPARE(waitForTask(SecureStore::read(key)), std::optional<QString>(QString()));
        waitForTask(SecureStore::remove(key));
        QCOMPARE(waitForTask(SecureStore::read(key)), std::nullopt);
    }

    void keysAreSeparate()
    {
        waitForTask(SecureStore::write(QStringLiteral("a"), QStringLiteral("1")));
        waitForTask(SecureStore::write(QStringLiteral("b"), QStringLiteral("2")));
        waitForTask(SecureStore::remove(QStringLiteral("a")));
        QCOMPARE(waitForTask(SecureStore::read(QStringLiteral("b"))), std::optional<QString>(QStringLiteral("2")));
        waitForTask(SecureStore::remove(QStringLiteral("b")));
    }

    // Several operations started at once each finish with their own answer.
    void concurrentOperations()
    {
        std::vector<QCoro::Task<>> writes;
        for (int i = 0; i < 5; ++i)
            writes.push_back(SecureStore::write(QStringLiteral("k%1").arg(i), QString::number(i)));
        for (auto &w : writes)
            waitForTask(w);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(waitForTask(SecureStore::read(QStringLiteral("k%1").arg(i))),
                     std::optional<QString>(QString::number(i)));
            waitForTask(SecureStore::remove(QStringLiteral("k%1").arg(i)));
        }
    }

    // QtTest's waits (and Qt Quick at times) deliver deferred deletes on their own, which
    // can come between a keyring job's end and the wake-up of the operation waiting for it:
    // the operation must finish all the same, never hang.
    void finishesWhenDeferredDeletesRunEarly()
    {
        const QString key = QStringLiteral("_store_test_flush");
        waitForTask(SecureStore::write(key, QStringLiteral("v")));
        const int rounds = 5;
        int finished = 0;
        for (int i = 0; i < rounds; ++i) {
            bool done = false;
            auto read = [](QString k, bool &flag) -> QCoro::Task<> {
                flag = co_await SecureStore::read(k) == QStringLiteral("v");
            };
            auto task = read(key, done);
            // As QTest::qWaitFor waits: events, then the deferred deletes alone.
            QElapsedTimer clock;
            clock.start();
            while (!done && clock.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QTest::qSleep(1);
            }
            finished += done;
        }
        QCOMPARE(finished, rounds);
        waitForTask(SecureStore::remove(key));
    }

    // Without a keyring a write fails as a typed error; nothing falls back to a file in
    // the clear.
    void noKeyringFailsInsteadOfWritingInTheClear()
    {
        QTemporaryDir home;
        QProcess child;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.filePath(QStringLiteral("nobus")));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-without-keyring")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 3);
        QVERIFY(child.readAllStandardOutput().contains("SecureStoreError"));
        // Nothing anywhere under the home holds the value.
        QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("s3cret-value"), qPrintable(f.fileName()));
        }
    }
};

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--write-without-keyring") == 0) {
        QCoreApplication app(argc, argv);
        try {
            waitForTask(SecureStore::write(QStringLiteral("k"), QStringLiteral("s3cret-value")));
            return 0;
        } catch (const SecureStoreError &e) {
            printf("%s\n", e.what());
            return 3;
        }
    }
    QCoreApplication app(argc, argv);
    SecureStoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "secure_store_test.moc"

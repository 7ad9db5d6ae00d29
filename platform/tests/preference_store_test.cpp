// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/preference_store.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class PreferenceStoreTest : public QObject {
    Q_OBJECT
    QTemporaryDir _home;
private Q_SLOTS:
    void initTestCase() { qputenv("XDG_DATA_HOME", _home.path().toUtf8()); }

    void valuesSurviveReopen()
    {
        {
            auto &store = PreferenceStore::instance();
            QVERIFY(store.filePath().startsWith(_home.path()));
            store.setString(QStringLiteral("t"), QStringLiteral("[\"ünï\"]"));
            store.setString(QStringLiteral("empty"), QString());
            store.setBool(QStringLiteral("f"), true);
            store.setNumber(QStringLiteral("n"), 1.5);
            store.setString(QStringLiteral("gone"), QStringLiteral("x"));
            store.remove(QStringLiteral("gone"));
        }
        PreferenceStore::reopen();
        auto &store = PreferenceStore::instance();
        QCOMPARE(store.getString(QStringLiteral("t")), QStringLiteral("[\"ünï\"]"));
        QCOMPARE(store.getString(QStringLiteral("empty")).value_or(QStringLiteral("x")), QString());
        QVERIFY(store.getString(QStringLiteral("empty")).has_value());
        QCOMPARE(store.getBool(QStringLiteral("f")), true);
        QCOMPARE(store.getNumber(QStringLiteral("n")), 1.5);
        QVERIFY(!store.getString(QStringLiteral("gone")));
        QVERIFY(!store.getString(QStringLiteral("never")));
    }

    // Two copies of the app write to the same file; each sees the other's last write and
    // neither loses its own.
    void twoOpenStores()
    {
        PreferenceStore a(PreferenceStore::instance().filePath());
        PreferenceStore b(PreferenceStore::instance().filePath());
        for (int i = 0; i < 50; ++i) {
            a.setString(QStringLiteral("a"), QString::number(i));
            b.setString(QStringLiteral("b"), QString::number(i));
        }
        QCOMPARE(b.getString(QStringLiteral("a")), QStringLiteral("49"));
        QCOMPARE(a.getString(QStringLiteral("b")), QStringLiteral("49"));
    }

    // A copy of the app killed in the middle of its saves leaves a readable store holding
    // one of the values it wrote, never a torn one.
    void crashMidSaveKeepsTheStoreReadable()
    {
        const QString path = _home.filePath(QStringLiteral("crash.sqlite"));
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-forever"), path});
        QVERIFY(writer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 10000);
        QTest::qWait(300);
        writer.kill();
        writer.waitForFinished();
        PreferenceStore store(path);
        const auto value = store.getString(QStringLiteral("big"));
        QVERIFY(value.has_value());
        QCOMPARE(value->size(), 100000);
        QCOMPARE(value->count(value->at(0)), 100000);
    }
};

int main(int argc, char **argv)
{
    // The crash test's writer: saves a large value again and again until it is killed.
    if (argc == 3 && qstrcmp(argv[1], "--write-forever") == 0) {
        QCoreApplication app(argc, argv);
        PreferenceStore store(QString::fromLocal8Bit(argv[2]));
        for (int i = 0;; ++i)
            store.setString(QStringLiteral("big"), QString(100000, QChar(u'a' + i % 26)));
    }
    QCoreApplication app(argc, argv);
    PreferenceStoreTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "preference_store_test.moc"

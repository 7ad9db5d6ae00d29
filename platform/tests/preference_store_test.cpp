#include "platform/preference_store.h"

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
};

QTEST_GUILESS_MAIN(PreferenceStoreTest)
#include "preference_store_test.moc"

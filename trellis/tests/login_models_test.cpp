// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/initial_setup_model.h"
#include "trellis/src/screens/security_key_form_model.h"
#include "trellis/src/screens/preferences_dialog_model.h"
#include "trellis/src/screens/security_key_manager_model.h"
#include "trellis/src/screens/solid_login_model.h"
#include "trellis/src/services/skip_login.h"
#include "trellis/src/utils/diagnose_connection.h"
#include "trellis/src/utils/web_id_parts.h"

#include "platform/preference_store.h"
#include "platform/wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace trellis;

// Tests, without any window, the models behind the login, set-up, security-key, key-manager and
// preferences screens: connection diagnosis and its sentences, WebID parsing, form validation,
// set-up resource paths, the key-file table, server completion, the secure-storage dialog text and
// the skip-login choice. initTestCase runs once before every other test and points the preference
// store and the network probes at quick, local settings that the later tests rely on. Each
// data-driven test pairs a _data function that builds rows with a body that reads one row at a
// time through QFETCH. This declaration lets NetworkStatus serve as a QTest column type.
Q_DECLARE_METATYPE(trellis::NetworkStatus)

// The decisions behind the login, set-up and key screens, without a window.
class LoginModelsTest : public QObject {
    Q_OBJECT
    QTemporaryDir _data;

private Q_SLOTS:
    // Runs before any test, so every preference written later lands in the temporary folder, which
    // QTemporaryDir removes when the test object is destroyed.
    void initTestCase()
    {
        qputenv("XDG_DATA_HOME", _data.path().toUtf8());
        // Reopened after the variable is set so the store takes up the new data folder rather than
        // one chosen earlier.
        platform::PreferenceStore::reopen();
        // Quick probes: every address below is on loopback or does not resolve at all.
        networkProbes().attemptTimeout = std::chrono::milliseconds(1500);
        networkProbes().retryPause = std::chrono::milliseconds(20);
        networkProbes().internetCheckTimeout = std::chrono::milliseconds(500);
    }

    // Address markers are filled in by diagnosis: %1 becomes the listening port and %2 the freed
    // port; rows without markers are used as written.
    void diagnosis_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<NetworkStatus>("expected");
        // Whitespace alone carries no host, so no probe can be aimed and the result stays unknown.
        QTest::newRow("no host at all") << QStringLiteral("   ") << true << NetworkStatus::unknown;
        QTest::newRow("a listening server")
            << QStringLiteral("http://localhost:%1/") << true << NetworkStatus::reachable;
        // A server on this computer that is down is not a computer without a network.
        QTest::newRow("a local port nobody holds")
            << QStringLiteral("http://localhost:%2/") << false << NetworkStatus::unreachable;
        // The .invalid top-level name is reserved and never resolves, so only the internet check
        // decides between unknownHost and offline.
        QTest::newRow("a name that does not resolve, internet up")
            << QStringLiteral("https://no-such-host.invalid/") << true << NetworkStatus::unknownHost;
        QTest::newRow("a name that does not resolve, no internet")
            << QStringLiteral("no-such-host.invalid") << false << NetworkStatus::offline;
    }

    // Each row gets fresh servers, so ports never carry over between rows.
    void diagnosis()
    {
        QFETCH(QString, address);
        QFETCH(bool, internet);
        QFETCH(NetworkStatus, expected);
        QTcpServer listening;
        QVERIFY(listening.listen(QHostAddress::LocalHost));
        // Listening and then closing frees a port the system just handed out, giving a loopback
        // port that is very likely refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        // "The internet" is a loopback listener here, or a port nobody holds.
        networkProbes().internetCheckHosts = {QStringLiteral("127.0.0.1")};
        // The internet check succeeds only when it is aimed at the live listener; with the freed
        // port it is refused, standing for no internet.
        networkProbes().internetCheckPort = internet ? listening.serverPort() : closedPort;
        // QString::arg would also fill a lone %2, so %1 is tested first and %2 is filled by plain
        // replacement, which leaves marker-free rows unchanged.
        const QString target = address.contains(QStringLiteral("%1"))
                                   ? address.arg(listening.serverPort())
                                   : QString(address).replace(QStringLiteral("%2"), QString::number(closedPort));
        QCOMPARE(platform::waitForTask(diagnoseConnection(target)), expected);
    }

    // Each row maps a status and the address the user typed to the exact sentence shown to them.
    void sentences_data()
    {
        QTest::addColumn<NetworkStatus>("status");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("sentence");
        // The host is cut out of the address with its port and path dropped:
        // pods.example:8443/alice gives pods.example.
        QTest::newRow("unknown host names the host")
            << NetworkStatus::unknownHost << QStringLiteral("https://pods.example:8443/alice")
            << QStringLiteral("The internet is reachable but the server name pods.example cannot be found — check "
                              "that the address is correct.");
        QTest::newRow("a bare name is read as https")
            << NetworkStatus::unreachable << QStringLiteral("pods.example")
            << QStringLiteral("pods.example is not responding — the server may be down, or blocked by a firewall.");
        QTest::newRow("reachable") << NetworkStatus::reachable << QStringLiteral("http://localhost:3000/")
                                   << QStringLiteral("localhost is reachable, so the connection is fine. The sign-in "
                                                     "did not complete — the login window may have been closed, or "
                                                     "the server refused the request. Please try again.");
        // With no address there is no host to name, so the generic sentence is used.
        QTest::newRow("unknown") << NetworkStatus::unknown << QString()
                                 << QStringLiteral("The server may be inaccessible or down.");
    }

    void sentences()
    {
        QFETCH(NetworkStatus, status);
        QFETCH(QString, address);
        QFETCH(QString, sentence);
        QCOMPARE(connectionSentence(status, address), sentence);
    }

    // For a WebID with a path, serverUrl keeps scheme, host and port, while displayText keeps the
    // host and first path segment without the port.
    void webIdParts()
    {
        QCOMPARE(SolidServerInfo::fromWebId(QStringLiteral("https://pods.example/")).displayText,
                 QStringLiteral("pods.example"));
        const SolidServerInfo custom =
            SolidServerInfo::fromWebId(QStringLiteral("https://pods.example:8443/alice/profile/card#me"));
        QCOMPARE(custom.serverUrl, QStringLiteral("https://pods.example:8443"));
        QCOMPARE(custom.displayText, QStringLiteral("pods.example/alice"));
        // The profile card address keeps the trailing # but drops the fragment name after it.
        QCOMPARE(WebIdParts::tryParse(QStringLiteral("https://pods.example/alice/profile/card#me"))->profileCardUrl(),
                 QStringLiteral("https://pods.example/alice/profile/card#"));
        // An empty string yields no parts at all, so tryParse's result tests false.
        QVERIFY(!WebIdParts::tryParse(QString()));
        // An empty name falls back to the generic "the App".
        QCOMPARE(displayAppName(QStringLiteral("tidingspod")), QStringLiteral("TidingsPod"));
        QCOMPARE(displayAppName(QString()), QStringLiteral("the App"));
    }

    // Each row makes exactly one field fail, and the error is looked up under that field's name.
    void formChecks_data()
    {
        // Kind travels as an int column and is cast back to SecurityKeyFormModel::Kind in
        // formChecks.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        // The map keys are the field names validate reads, so a misspelt key would count as an
        // empty field.
        const auto change = [](const QString &current, const QString &next, const QString &repeat) {
            return QVariantMap{{QStringLiteral("current_security_key"), current},
                               {QStringLiteral("new_security_key"), next},
                               {QStringLiteral("new_security_key_repeat"), repeat}};
        };
        const auto account = [](const QString &email, const QString &password, const QString &repeat,
                                const QString &pod) {
            return QVariantMap{{QStringLiteral("account_email"), email},
                               {QStringLiteral("new_password"), password},
                               {QStringLiteral("new_password_repeat"), repeat},
                               {QStringLiteral("pod_name"), pod}};
        };
        const int changeKey = SecurityKeyFormModel::ChangeKey;
        const int createAccount = SecurityKeyFormModel::CreateAccount;
        // An empty map leaves the key prompt's only field blank.
        QTest::newRow("empty key") << int(SecurityKeyFormModel::KeyPrompt) << QVariantMap{}
                                   << QStringLiteral("security_key") << QStringLiteral("Please enter a key");
        QTest::newRow("new key same as current")
            << changeKey << change(QStringLiteral("k1"), QStringLiteral("k1"), QStringLiteral("k1"))
            << QStringLiteral("new_security_key")
            << QStringLiteral("New security key is identical to current security key.");
        QTest::newRow("repeat differs") << changeKey
                                        << change(QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3"))
                                        << QStringLiteral("new_security_key_repeat")
                                        << QStringLiteral("New security keys do not match.");
        QTest::newRow("no current key") << changeKey << change(QString(), QStringLiteral("k2"), QStringLiteral("k2"))
                                        << QStringLiteral("current_security_key")
                                        << QStringLiteral("Please enter the current security key.");
        QTest::newRow("email without @") << createAccount
                                         << account(QStringLiteral("alice"), QStringLiteral("12345678"),
                                                    QStringLiteral("12345678"), QStringLiteral("alice"))
                                         << QStringLiteral("account_email")
                                         << QStringLiteral("Please enter a valid email address.");
        // Seven characters is one short of the eight-character minimum, so this row tests the
        // boundary.
        QTest::newRow("password of seven characters")
            << createAccount
            << account(QStringLiteral("a@b.c"), QStringLiteral("1234567"), QStringLiteral("1234567"),
                       QStringLiteral("alice"))
            << QStringLiteral("new_password") << QStringLiteral("Password must be at least 8 characters.");
        QTest::newRow("passwords differ")
            << createAccount
            << account(QStringLiteral("a@b.c"), QStringLiteral("12345678"), QStringLiteral("12345679"),
                       QStringLiteral("alice"))
            << QStringLiteral("new_password_repeat") << QStringLiteral("Passwords do not match.");
        // The space is the only character outside the allowed set, so the pod-name rule alone can
        // fail.
        QTest::newRow("pod name with a space")
            << createAccount
            << account(QStringLiteral("a@b.c"), QStringLiteral("12345678"), QStringLiteral("12345678"),
                       QStringLiteral("my pod"))
            << QStringLiteral("pod_name")
            << QStringLiteral("Pod name may only contain letters, digits, hyphens, underscores, tildes, and dots.");
    }

    // Each case names the field that must refuse; Submit stays disabled with it.
    void formChecks()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, values);
        QFETCH(QString, field);
        QFETCH(QString, error);
        SecurityKeyFormModel form;
        form.setKind(SecurityKeyFormModel::Kind(kind));
        // validate returns a map from field name to message, and its verdict also sets what
        // canSubmit reports.
        const QVariantMap errors = form.validate(values);
        QCOMPARE(errors.value(field).toString(), error);
        // Called after validate, since that is the call that records the failure this line checks.
        QVERIFY(!form.canSubmit());
    }

    // The pod name uses a dot, an underscore, a tilde and a hyphen, so every allowed punctuation
    // mark is accepted together.
    void validFormsSubmit()
    {
        SecurityKeyFormModel form;
        form.setKind(SecurityKeyFormModel::CreateAccount);
        form.validate({{QStringLiteral("account_email"), QStringLiteral("a@b.c")},
                       {QStringLiteral("new_password"), QStringLiteral("12345678")},
                       {QStringLiteral("new_password_repeat"), QStringLiteral("12345678")},
                       {QStringLiteral("pod_name"), QStringLiteral("a.b_c~d-e")}});
        QVERIFY(form.canSubmit());
    }

    void setupResources()
    {
        // A pod that lacks only the permissions log: one file, relative to the app's folder.
        const QStringList one{QStringLiteral("http://localhost:3000/alice/tidings/data/permissions-log.ttl")};
        // The base is the folder two levels above the file: tidings/data/permissions-log.ttl gives
        // tidings/.
        QCOMPARE(InitialSetupModel::baseOf(one), QStringLiteral("http://localhost:3000/alice/tidings/"));
        QCOMPARE(InitialSetupModel::relativeResources(one, InitialSetupModel::baseOf(one)),
                 QStringList{QStringLiteral("data/permissions-log.ttl")});
        const QStringList many{
            QStringLiteral("http://h/alice/tidings/"), QStringLiteral("http://h/alice/tidings/keys/"),
            QStringLiteral("http://h/alice/tidings/keys/enc-keys.ttl"), QStringLiteral("http://h/alice/tidings/data/"),
            QStringLiteral("http://h/alice/tidings/keys/")};
        // The base itself is left out, the repeated keys/ appears once, and the rest come back
        // sorted relative to the base.
        QCOMPARE(InitialSetupModel::relativeResources(many, InitialSetupModel::baseOf(many)),
                 (QStringList{QStringLiteral("data/"), QStringLiteral("keys/"), QStringLiteral("keys/enc-keys.ttl")}));

        InitialSetupModel setup;
        // A differing retype is refused when a new key is being set.
        QCOMPARE(setup.retypeError(QStringLiteral("one"), QStringLiteral("two")),
                 QStringLiteral("Security keys do not match"));
        // In update mode an empty retype raises no error.
        setup.setUpdate(true);
        QVERIFY(setup.retypeError(QStringLiteral("one"), QString()).isEmpty());
    }

    // The file holds salt twice, a predicate outside the s: prefix and an iv, to show which
    // triples become rows.
    void keyFileTable()
    {
        const QString turtle =
            QStringLiteral("@prefix s: <https://example.org/security#> .\n"
                           "<https://h/alice/tidings/keys/enc-keys.ttl> s:salt \"old\" ; s:salt \"new\" ;\n"
                           "  <https://example.org/plain> \"no hash\" ; s:iv \"abc\" .\n");
        const QVariantList rows = SolidSecurityKeyManagerModel::keyFileRows(turtle);
        // Two rows: the outside predicate is dropped and both salts share one row.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].toMap().value(QStringLiteral("parameter")).toString(), QStringLiteral("salt"));
        // The later salt value replaces the earlier one.
        QCOMPARE(rows[0].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("new"));
        QCOMPARE(rows[1].toMap().value(QStringLiteral("parameter")).toString(), QStringLiteral("iv"));
    }

    // The default server passed in is listed first among the twelve known servers.
    void serverCompletion()
    {
        SolidLoginModel login;
        login.setDefaultServer(QStringLiteral("https://solidcommunity.net/"));
        QCOMPARE(login.knownServers().size(), 12);
        QCOMPARE(login.knownServers().first(), QStringLiteral("https://solidcommunity.net/"));
        // Completion answers only when exactly one known server begins with the typed text.
        QVERIFY(login.completion(QStringLiteral("https://solidw")).isEmpty()); // two begin so
        // Matching ignores letter case but returns the stored lower-case address.
        QCOMPARE(login.completion(QStringLiteral("HTTPS://SOLIDC")), QStringLiteral("https://solidcommunity.net/"));
        // A fully typed address leaves nothing to complete, so the answer is empty.
        QVERIFY(login.completion(QStringLiteral("https://solidcommunity.net/")).isEmpty());
        // A blank entry falls back to the default server.
        QCOMPARE(login.registerServer(QStringLiteral("  ")), QStringLiteral("https://solidcommunity.net/"));
    }

    // The secure-store dialog: only a snap blocked by its confinement is offered the
    // command that connects it, and the command is copied as shown.
    void secureStorageDialog_data()
    {
        QTest::addColumn<QString>("snap");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("starts");
        const QString blocked =
            QStringLiteral("AppArmor denied: org.freedesktop.Secret.Service is not allowed to this snap");
        QTest::newRow("snap blocked by confinement")
            << "tidings" << blocked << "sudo snap connect tidings:password-manager-service"
            << "This app is installed as a snap";
        // Outside a confinement block, the generic message appends the raw error after a Details
        // line.
        QTest::newRow("snap, another failure")
            << "tidings"
            << "No such interface"
            << ""
            << "The app could not read or write the system secure storage, so login cannot continue.\n\nDetails:\n"
               "No such interface";
        // The same confinement wording without a snap name gives the generic message and no
        // command.
        QTest::newRow("confinement words without a snap") << "" << blocked << ""
                                                          << "The app could not read or write";
        // A locked keyring gets its own message, even inside a snap.
        QTest::newRow("locked keyring") << "tidings"
                                        << "org.freedesktop.Secret.Error.KeyringLocked"
                                        << ""
                                        << "Your system keyring is locked";
    }
    // The environment is set only around the text call, so SNAP_NAME cannot reach the later tests.
    void secureStorageDialog()
    {
        QFETCH(QString, snap);
        QFETCH(QString, error);
        QFETCH(QString, command);
        QFETCH(QString, starts);
        qputenv("SNAP_NAME", snap.toUtf8());
        const SolidLoginModel::SecureStorageText text = SolidLoginModel::secureStorageText(error);
        qunsetenv("SNAP_NAME");
        QCOMPARE(text.command, command);
        QVERIFY2(text.before.startsWith(starts), qPrintable(text.before));
        // With no command the dialog has no text after it, and there is nothing to copy, so the
        // row ends here.
        if (command.isEmpty()) {
            QVERIFY(text.after.isEmpty());
            return;
        }
        // The before text, the command and the after text are joined with blank lines and checked
        // against the whole message.
        QCOMPARE(text.before + QStringLiteral("\n\n") + text.command + QStringLiteral("\n\n") + text.after,
                 QStringLiteral("This app is installed as a snap, and snap confinement is blocking access to your "
                                "keyring, where the login credentials are kept.\n\nAllow it once, from a terminal:"
                                "\n\nsudo snap connect tidings:password-manager-service\n\nThen start tidings "
                                "again.\n\nThis is needed because the snap store does not grant keyring access "
                                "automatically. Without a login you can still tap CONTINUE and use the app with your "
                                "data kept on this device."));

        SolidLoginModel login;
        // The spy records every messageShown emission together with its arguments.
        QSignalSpy shown(&login, &SolidLoginModel::messageShown);
        login.copyCommand(text.command);
        QCOMPARE(QGuiApplication::clipboard()->text(), command);
        QCOMPARE(shown.size(), 1);
        // Exactly one message follows the copy, with these exact arguments.
        QCOMPARE(shown.first(), (QVariantList{QStringLiteral("Command copied."), 4, false}));
    }

    // Order matters here: each step relies on the stored choice and the in-run state left by the
    // steps before it.
    void skipOnlyAtTheFirstOpening()
    {
        // resetForTest clears the in-run state between steps; the stored preference survives it.
        SolidSkipLogin::resetForTest();
        // With a default of skipping and nothing stored, the first opening skips the login page.
        QVERIFY(SolidSkipLogin::atStartup(true));
        QVERIFY(!SolidSkipLogin::atStartup(true)); // a fresh login screen later in the run shows itself
        // setSkipping writes the choice to the preference store under trellis.skipLogin.
        SolidSkipLogin::setSkipping(false);
        QVERIFY(platform::PreferenceStore::instance().contains(QStringLiteral("trellis.skipLogin")));
        SolidSkipLogin::resetForTest();
        QVERIFY(!SolidSkipLogin::atStartup(true)); // the stored choice wins over the default
        SolidSkipLogin::resetForTest();
        // A default of showing the page means no skip.
        QVERIFY(!SolidSkipLogin::atStartup(false));

        // Settings offers the choice only where the app skips the login page by default.
        SolidPreferencesDialogModel settings;
        // The last atStartup call passed a default of showing, so settings offers no login
        // section.
        QVERIFY(!settings.hasLoginSection());
        SolidSkipLogin::resetForTest();
        QVERIFY(!SolidSkipLogin::atStartup(true)); // the stored "show it" from above
        // After atStartup(true), the default is to skip, so the section appears.
        QVERIFY(settings.hasLoginSection());
        settings.start();
        // start loads the stored choice of showing the login page.
        QVERIFY(settings.showLoginPage());
    }
};

// QTEST_MAIN creates the application object, which the clipboard check in secureStorageDialog
// needs.
QTEST_MAIN(LoginModelsTest)
#include "login_models_test.moc"

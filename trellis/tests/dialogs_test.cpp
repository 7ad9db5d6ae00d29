// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The profile menu's dialogs in a real window, against a real Community Solid Server.
#include "trellis/src/screens/backup_dialog_model.h"
#include "trellis/src/screens/profile_editor_model.h"
#include "trellis/src/screens/security_key_manager_model.h"
#include "trellis/src/screens/solid_login_model.h"
#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/services/preferences_notifier.h"
#include "trellis/src/services/window_size.h"
#include "trellis/src/widgets/snack_bar.h"
#include "trellis/src/widgets/solid_messenger.h"

#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/profile/profile_cache.h"
#include "cairn/src/solid/profile/profile_notifier.h"
#include "cairn/src/solid/profile/profile_service.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/testing/css_fixture.h"
#include "cairn/testing/pod_session.h"
#include "cairn/tests/backup_craft.h"
#include "platform/json.h"
#include "platform/preference_store.h"
#include "platform/secure_store.h"
#include "platform/wait.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtQuickTest/quicktest.h>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML module, so "import Trellis" resolves in the windows the tests
// load from strings.
Q_IMPORT_QML_PLUGIN(TrellisPlugin)

using namespace trellis;
using cairn::testing::TestPodSession;
using platform::Json;
using platform::waitForTask;

namespace {

// A pre-order, depth-first walk that collects every item below the given one whose objectName
// matches, in tree order.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

// The three stored bar items used by these tests, in the order theme toggle, the single app action
// "action_0", and about. The preferences test therefore passes an action count of 1 to
// orderedButtons.
const std::vector<SolidAppBarActionItem> shellButtons{
    {QStringLiteral("theme_toggle"), QStringLiteral("Theme Toggle"), QStringLiteral("brightness_6"), false, true, 0},
    {QStringLiteral("action_0"), QStringLiteral("**Refresh**"), QStringLiteral("refresh"), false, true, 1},
    {QStringLiteral("about"), QStringLiteral("About"), QStringLiteral("info_outline"), false, true, 999999},
};

} // namespace

// Slots run in declaration order and share one server and session. startPod must run before the
// slots that need a pod; those slots skip when _carol is still null.
class DialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir _data;
    cairn::testing::CssServer _css;
    std::shared_ptr<TestPodSession> _carol;
    // One engine per slot; cleanup resets it, so each slot starts without the previous window.
    std::unique_ptr<QQmlApplicationEngine> _engine;
    // Owned by the engine, so it is no longer valid once _engine is reset or replaced.
    QQuickWindow *_window = nullptr;
    platform::PreferenceStore &store() { return platform::PreferenceStore::instance(); }

    // A window holding one dialog of the shell, opened.
    QObject *openDialog(const char *type)
    {
        // Replacing the engine destroys the previous window and its dialog.
        _engine = std::make_unique<QQmlApplicationEngine>();
        _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The type name is spliced into the QML text. For example, "SolidPreferencesDialog" gives
        // a 700×1000 window holding that dialog under objectName "dialog".
        _engine->loadData(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport Trellis\n"
                                     "ApplicationWindow { width: 700; height: 1000; visible: true\n")
                          + type + " { objectName: \"dialog\" } }");
        // A QML load failure returns null, which every caller checks with QVERIFY.
        if (_engine->rootObjects().isEmpty())
            return nullptr;
        _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().constFirst());
        QObject *dialog = _window->findChild<QObject *>(QStringLiteral("dialog"));
        // The dialog is opened through its QML method, and the helper then waits up to 5 s for its
        // opened property to turn true.
        QMetaObject::invokeMethod(dialog, "open");
        if (!QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 5000))
            return nullptr;
        return dialog;
    }
    // When several items share a name, the first visible one wins; otherwise the first one found
    // is returned, or null when none is found.
    QQuickItem *item(const QString &name)
    {
        QList<QQuickItem *> found;
        collect(_window->contentItem(), name, found);
        for (QQuickItem *i : found)
            if (i->isVisible())
                return i;
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        // On a missing item, QVERIFY2 records the failure and returns from this helper.
        QVERIFY2(target, qPrintable(name));
        // A field or button just shown takes its place at the next polish; aim after it.
        QVERIFY(QQuickTest::qWaitForPolish(_window));
        // The target is the item's centre, mapped to window coordinates.
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        // The pointer gets there first, as a hand's does, and the control knows it is under it.
        QTest::mouseMove(_window, at);
        // The helper waits for hover only on enabled items that accept hover and expose a hovered
        // property. Other items are clicked straight away.
        if (target->acceptHoverEvents() && target->isEnabled() && target->property("hovered").isValid())
            QTRY_VERIFY(target->property("hovered").toBool());
        QTest::mouseClick(_window, Qt::LeftButton, {}, at);
    }
    // The field is cleared with Ctrl+A and Backspace, then each character is sent as a Latin-1
    // key. An empty text therefore just clears the field, which the height check below uses.
    void type(const QString &name, const QString &text)
    {
        click(name);
        QQuickItem *field = item(name);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(_window, Qt::Key_Backspace);
        for (const QChar c : text)
            QTest::keyClick(_window, c.toLatin1());
    }
    // The raw stored JSON for the bar's buttons. A missing key reads as an empty string, so
    // before/after comparisons still work.
    QString storedActions() { return store().getString(QStringLiteral("trellis_appbar_actions")).value_or(QString()); }

private Q_SLOTS:
    void initTestCase()
    {
        // The data home is redirected before the store is reopened, so the store reads and writes
        // inside the temporary folder.
        qputenv("XDG_DATA_HOME", _data.path().toUtf8());
        platform::PreferenceStore::reopen();
        // The style is set before any engine is created, because it applies to engines created
        // afterwards.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        cairn::setAppDirName(QStringLiteral("tidings"));
    }

    void cleanup() { _engine.reset(); }

    void cleanupTestCase()
    {
        // The key is cleared and the session uninstalled only when startPod created one; the
        // server is stopped in either case.
        if (_carol) {
            waitForTask(cairn::KeyManager::clear());
            TestPodSession::uninstall();
        }
        _css.stop();
    }

    void preferencesThroughTheDialog()
    {
        auto &preferences = SolidPreferencesNotifier::instance();
        preferences.resetForTest();
        preferences.initialize();
        preferences.setAppBarActions(shellButtons);
        // Both the buttons and the window size are set to known values first, so the saved results
        // below can be compared exactly.
        SolidWindowSize::instance().resize(QSizeF(900, 600));

        // Refresh first, about hidden, the menu in the drawer, another size.
        QObject *dialog = openDialog("SolidPreferencesDialog");
        QVERIFY(dialog);
        // move(1, 0) on the dialog's model puts action_0 ahead of the theme toggle.
        QMetaObject::invokeMethod(dialog->property("model").value<QObject *>(), "move", Q_ARG(int, 1), Q_ARG(int, 0));
        click(QStringLiteral("visibility_about"));
        click(QStringLiteral("menuInBottomBar"));
        type(QStringLiteral("windowWidth"), QStringLiteral("1000"));
        type(QStringLiteral("windowHeight"), QStringLiteral("700"));
        // After typing the new size, the rememberSize click is expected to leave remembering off
        // while the saved size becomes 1000×700, as checked below.
        click(QStringLiteral("rememberSize"));
        click(QStringLiteral("preferencesSave"));
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // As the next start reads them.
        platform::PreferenceStore::reopen();
        preferences.resetForTest();
        preferences.initialize();
        preferences.setAppBarActions(shellButtons);
        // With one app action, no default overflow ids and the wide layout, the hidden About drops
        // out, leaving action_0 then theme_toggle.
        QCOMPARE(orderedButtons(preferences.appBarActions(), 1, {}, true),
                 (QStringList{QStringLiteral("action_0"), QStringLiteral("theme_toggle")}));
        // The stored JSON keeps all three items with orders 0, 1 and 2, including the hidden About
        // with isVisible false.
        const Json stored = Json::parse(storedActions().toStdString());
        QVERIFY(stored[0]["id"] == "action_0" && stored[0]["order"] == 0);
        QVERIFY(stored[1]["id"] == "theme_toggle" && stored[1]["order"] == 1);
        QVERIFY(stored[2]["id"] == "about" && stored[2]["order"] == 2 && stored[2]["isVisible"] == false);
        QVERIFY(!preferences.menuInBottomBarForScaffold());
        QCOMPARE(SolidWindowSize::instance().saved(), std::optional(QSizeF(1000, 700)));
        QVERIFY(!SolidWindowSize::instance().remembering());

        // Cancel stores nothing; a width below 100 keeps the dialog open and stores nothing.
        const QString before = storedActions();
        dialog = openDialog("SolidPreferencesDialog");
        click(QStringLiteral("visibility_theme_toggle"));
        // 99 is below the minimum of 100, and an emptied height is not a number, so Save shows
        // both errors and keeps the dialog open.
        type(QStringLiteral("windowWidth"), QStringLiteral("99"));
        type(QStringLiteral("windowHeight"), QString());
        click(QStringLiteral("preferencesSave"));
        QTRY_COMPARE(item(QStringLiteral("widthError"))->property("text").toString(), QStringLiteral("At least 100"));
        QCOMPARE(item(QStringLiteral("heightError"))->property("text").toString(),
                 QStringLiteral("A number is needed"));
        QVERIFY(dialog->property("visible").toBool());
        // Escape cancels, and the stored buttons and saved size must be unchanged.
        QTest::keyClick(_window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(storedActions(), before);
        QCOMPARE(SolidWindowSize::instance().saved(), std::optional(QSizeF(1000, 700)));

        // Default forgets the size at once, even when the dialog is then cancelled.
        dialog = openDialog("SolidPreferencesDialog");
        // Default clears the saved size and turns remembering back on at once; cancelling
        // afterwards does not bring the size back.
        click(QStringLiteral("preferencesDefault"));
        QTest::keyClick(_window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(!SolidWindowSize::instance().saved());
        QVERIFY(SolidWindowSize::instance().remembering());
        QCOMPARE(storedActions(), before);
    }

    void pictureChecksAndCrop()
    {
        SolidProfileEditorModel model;
        // 3 MB of bytes exceeds the 2 MB limit before any decoding, and short non-image bytes fail
        // to decode.
        QCOMPARE(model.choosePictureBytes(QByteArray(3 * 1024 * 1024, 'x')),
                 QStringLiteral("Image must be smaller than 2 MB"));
        QCOMPARE(model.choosePictureBytes(QByteArray("not a picture")),
                 QStringLiteral("The picture could not be read."));

        // A small file that claims a very large picture is decoded scaled down.
        QImage wide(6000, 300, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        QVERIFY(png.size() < SolidProfileEditorModel::maxPictureBytes);
        QCOMPARE(model.choosePictureBytes(png), QString());
        QVERIFY(model.crop(2, 40, -10));
        const QImage avatar = QImage::fromData(model.avatar(), "PNG");
        // The crop always yields a 512×512 image: transparent at a corner outside the circle,
        // opaque and in the source colour at the centre.
        QCOMPARE(avatar.size(), QSize(512, 512));
        QCOMPARE(qAlpha(avatar.pixel(2, 2)), 0);       // outside the circle
        QCOMPARE(qAlpha(avatar.pixel(256, 256)), 255); // inside
        QCOMPARE(QColor(avatar.pixel(256, 256)), QColor(Qt::darkGreen));
    }

    void profileEditorSavesOnlyChanges()
    {
        // With no pod session installed, the profile is saved locally, as the "local" cache key
        // read below shows.
        TestPodSession::uninstall();
        cairn::SolidProfileService::instance().clearCache();
        SolidProfileEditorModel model;
        model.start();
        QVERIFY(!model.canSave());
        // The padded name enables Save, and the stored and displayed name is the trimmed one.
        model.setName(QStringLiteral("  Carol  "));
        QVERIFY(model.canSave());
        QSignalSpy saved(&model, &SolidProfileEditorModel::saved);
        model.save();
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(cairn::SolidProfileNotifier::instance().displayNameText(), QStringLiteral("Carol"));
        QCOMPARE(cairn::SolidProfileCache::name(QStringLiteral("local")), QStringLiteral("Carol"));
        // Starting again loads the saved values, so nothing differs and Save is disabled again.
        model.start();
        QVERIFY(!model.canSave());
    }

    // With TIDINGS_SCREENSHOT_DIR set (scripts/screenshots.sh, under Xvfb), each dialog
    // as the README shows it.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("TIDINGS_SCREENSHOT_DIR");
        // This slot runs only when a screenshot folder is given, so normal runs skip it.
        if (folder.isEmpty())
            QSKIP("screenshots only on request");
        SolidPreferencesNotifier::instance().setAppBarActions(shellButtons);
        SolidWindowSize::instance().resize(QSizeF(1200, 760));
        auto &profile = cairn::SolidProfileNotifier::instance();
        profile.setDisplayName(QStringLiteral("Ada Lovelace"));
        QImage picture(300, 300, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 300, 300);
        gradient.setColorAt(0, QColor(0xb2, 0x3a, 0x2e));
        gradient.setColorAt(1, QColor(0xf2, 0xc1, 0x4e));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        profile.setAvatar(SolidProfileEditorModel::cropToCircle(picture, 1, 0, 0));

        for (const char *type :
             {"SolidBackupDialog", "SolidPreferencesDialog", "SolidProfileEditor", "SolidPasswordDialog"}) {
            // Each dialog gets a fresh window from openDialog, and the previous one is destroyed.
            QObject *dialog = openDialog(type);
            QVERIFY(dialog);
            if (QLatin1String(type) == QLatin1String("SolidBackupDialog")) {
                auto *model = dialog->property("model").value<SolidBackupDialogModel *>();
                model->saveCancelled();
            }
            // The 600 ms pause gives the opening transition time to finish before the window is
            // grabbed.
            QTest::qWait(600);
            const QImage shot = _window->grabWindow();
            QVERIFY(shot.save(folder + QLatin1Char('/') + QLatin1String(type) + QStringLiteral(".png")));
        }
    }

    // The secure-store dialog of a snap shows the command that lets it reach the keyring,
    // and Copy puts exactly that command on the clipboard.
    void secureStorageCommandIsCopied()
    {
        // Unlike openDialog, this window holds the whole login screen, whose model owns the
        // secure-store dialog.
        _engine = std::make_unique<QQmlApplicationEngine>();
        _engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        _engine->loadData("import QtQuick\nimport QtQuick.Controls\nimport Trellis\n"
                          "ApplicationWindow { width: 700; height: 900; visible: true\n"
                          "SolidLogin { objectName: \"login\"; appDirectory: \"tidings\"; anchors.fill: parent } }");
        QVERIFY(!_engine->rootObjects().isEmpty());
        _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().constFirst());
        auto *model =
            _window->findChild<QObject *>(QStringLiteral("login"))->property("model").value<SolidLoginModel *>();
        QVERIFY(model);
        // The error is emitted only after the model reports that loading has finished.
        QTRY_VERIFY(!model->loading());
        const QString command = QStringLiteral("sudo snap connect tidings:password-manager-service");
        // The signal is emitted directly, standing in for a keyring failure. The screen opens its
        // dialog in response.
        Q_EMIT model->secureStorageError(QStringLiteral("Allow it once, from a terminal:"), command,
                                         QStringLiteral("Then start tidings again."));
        QObject *dialog = _window->findChild<QObject *>(QStringLiteral("secureStorageDialog"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(item(QStringLiteral("secureStorageCommand"))->property("text").toString(), command);
        // The clipboard is cleared first, so finding the command there afterwards proves the copy.
        QGuiApplication::clipboard()->clear();
        click(QStringLiteral("secureStorageCopy"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), command);
        // The copy is confirmed through the messenger singleton's text.
        QCOMPARE(SolidMessenger::instance().text(), QStringLiteral("Command copied."));
    }

    void startPod()
    {
        // A keyring is needed; each run also gets its own secure-store service name, so entries
        // from other runs or from the app cannot collide.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus with a keyring (run under scripts/test.sh)");
        platform::SecureStore::setService(QStringLiteral("tidings-test-")
                                          + QUuid::createUuid().toString(QUuid::WithoutBraces));
        // A failure to start the server or create the session fails this slot with the error text.
        // Later pod slots then skip because _carol stays null.
        try {
            _css.start();
            _carol = TestPodSession::create(_css, QStringLiteral("carol"));
        } catch (const platform::Error &e) {
            QFAIL(qPrintable(e.toString()));
        }
        _carol->install();
        // The pod is initialised with the key that the key-manager and backup tests reuse.
        const cairn::StructureTest test = waitForTask(cairn::initialStructureTest());
        waitForTask(cairn::initPod(QStringLiteral("carol's key"), test.folders, test.files));
    }

    void passwordChangeThroughTheDialog()
    {
        if (!_carol)
            QSKIP("no pod");
        const QString email = QStringLiteral("carol@example.org");
        const QString first = QStringLiteral("carol-password-1"), second = QStringLiteral("carol-password-2");
        auto &snack = SolidSnackBar::instance();

        // The form's own checks, before anything is sent.
        QObject *dialog = openDialog("SolidPasswordDialog");
        QVERIFY(dialog);
        // The form is used only after the model has loaded the WebID.
        QTRY_VERIFY(!dialog->property("model").value<QObject *>()->property("webId").toString().isEmpty());
        // A bare user name, a new password equal to the current one and an empty repeat give the
        // three form errors before anything is sent.
        type(QStringLiteral("accountEmail"), QStringLiteral("carol"));
        type(QStringLiteral("currentPassword"), first);
        type(QStringLiteral("newPassword"), first);
        click(QStringLiteral("passwordSubmit"));
        auto *model = dialog->property("model").value<QObject *>();
        QTRY_COMPARE(model->property("emailError").toString(), QStringLiteral("Please enter a valid email address."));
        QCOMPARE(model->property("newError").toString(),
                 QStringLiteral("New password is identical to current password."));
        QCOMPARE(model->property("repeatError").toString(), QStringLiteral("New passwords do not match."));

        // A wrong current password keeps the dialog open with the message.
        type(QStringLiteral("accountEmail"), email);
        type(QStringLiteral("currentPassword"), QStringLiteral("wrong"));
        type(QStringLiteral("newPassword"), second);
        type(QStringLiteral("repeatPassword"), second);
        click(QStringLiteral("passwordSubmit"));
        QTRY_COMPARE_WITH_TIMEOUT(snack.text(), QStringLiteral("Incorrect email or current password!"), 10000);
        QVERIFY(dialog->property("visible").toBool());

        // The right one changes it: the new password logs in, the old one no longer does.
        type(QStringLiteral("currentPassword"), first);
        click(QStringLiteral("passwordSubmit"));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->property("visible").toBool(), 10000);
        QVERIFY(dialog->property("changedPassword").toBool());
        QCOMPARE(snack.text(), QStringLiteral("Successfully changed the account password!"));
        // The change is checked directly against the server: the new password logs in with status
        // 200 and the old one does not.
        QCOMPARE(_css.passwordLogin(email, second).first, 200);
        QVERIFY(_css.passwordLogin(email, first).first != 200);
    }

    // Caching a key: a wrong one keeps the manager open with nothing cached; the right
    // one is cached and closes it. Clearing forgets it and closes it again.
    void keyManagerCachesAndClears()
    {
        if (!_carol)
            QSKIP("no pod");
        // The key is cleared first, so this slot starts uncached whatever earlier slots left
        // behind.
        waitForTask(cairn::KeyManager::clear());
        SolidSecurityKeyManagerModel manager;
        QSignalSpy invalid(&manager, &SolidSecurityKeyManagerModel::invalidKey);
        QSignalSpy closing(&manager, &SolidSecurityKeyManagerModel::closeWanted);
        QSignalSpy status(&manager, &SolidSecurityKeyManagerModel::keyStatusChanged);
        // A wrong key sets busy at once and then raises invalidKey, with no close, no status
        // change and nothing cached.
        manager.cacheKey(QStringLiteral("not carol's key"));
        QVERIFY(manager.busy());
        QTRY_COMPARE_WITH_TIMEOUT(invalid.count(), 1, 10000);
        QVERIFY(!manager.busy() && !manager.isKeyCached());
        QVERIFY(closing.isEmpty() && status.isEmpty());
        QVERIFY(!waitForTask(cairn::KeyManager::hasSecurityKey()));

        // The right key closes the manager once and reports the status true. The key is then saved
        // both in the notifier and in the key store.
        manager.cacheKey(QStringLiteral("carol's key"));
        QTRY_COMPARE_WITH_TIMEOUT(closing.count(), 1, 10000);
        QVERIFY(!manager.busy() && manager.isKeyCached());
        QCOMPARE(status.takeFirst(), QVariantList{true});
        QVERIFY(SecurityKeyNotifier::instance().isKeySaved());
        QVERIFY(waitForTask(cairn::KeyManager::hasSecurityKey()));

        // Clearing closes the manager a second time and reports false; invalidKey still counts
        // only the first attempt.
        manager.clearKey();
        QTRY_COMPARE(closing.count(), 2);
        QVERIFY(!manager.busy() && !manager.isKeyCached());
        QCOMPARE(status.takeFirst(), QVariantList{false});
        QVERIFY(!SecurityKeyNotifier::instance().isKeySaved());
        QVERIFY(!waitForTask(cairn::KeyManager::hasSecurityKey()));
        QCOMPARE(invalid.count(), 1);
    }

    void backupDialogSteps()
    {
        if (!_carol)
            QSKIP("no pod");
        const QString key = QStringLiteral("carol's key");
        // A key is set first, so the export has one to check the entered key against.
        waitForTask(cairn::KeyManager::setSecurityKey(key));
        SolidBackupDialogModel model;
        QSignalSpy keyNeeded(&model, &SolidBackupDialogModel::exportKeyNeeded);
        QSignalSpy saveNeeded(&model, &SolidBackupDialogModel::saveFileNeeded);
        // Export first asks for the key, and a wrong guess stops it with an error message and busy
        // cleared.
        model.exportPressed();
        QTRY_COMPARE(keyNeeded.count(), 1);
        model.exportWithKey(QStringLiteral("a guess"));
        QTRY_COMPARE(model.exportMessage(), QStringLiteral("Incorrect security key."));
        QVERIFY(model.exportIsError() && !model.busy());

        model.exportWithKey(key);
        // With the right key, the model asks for a save location with a suggested name and stays
        // busy until saveTo is called.
        QTRY_COMPARE_WITH_TIMEOUT(saveNeeded.count(), 1, 10000);
        QVERIFY(model.busy());
        QVERIFY(saveNeeded[0][0].toString().startsWith(QStringLiteral("tidings_backup_")));
        const QString path = _data.filePath(QStringLiteral("carol.solidbak"));
        model.saveTo(QUrl::fromLocalFile(path));
        // The freshly initialised pod holds no files, so the backup counts 0.
        QCOMPARE(model.exportMessage(), QStringLiteral("Backed up 0 files to \"%1\".").arg(path));
        QVERIFY(!model.exportIsError() && !model.busy());

        QSignalSpy confirm(&model, &SolidBackupDialogModel::importConfirmNeeded);
        QSignalSpy fileNeeded(&model, &SolidBackupDialogModel::backupFileNeeded);
        QSignalSpy keysNeeded(&model, &SolidBackupDialogModel::importKeysNeeded);
        QSignalSpy finished(&model, &SolidBackupDialogModel::restoreFinished);
        model.importPressed();
        QTRY_COMPARE(confirm.count(), 1);
        // Declining the confirmation cancels the import with a message and asks for no file.
        model.importConfirmed(false);
        QCOMPARE(model.importMessage(), QStringLiteral("Import cancelled."));

        // A file of another app is refused before any key is asked for.
        const QString other = _data.filePath(QStringLiteral("other.solidbak"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));
        // A backup crafted under another app name, with the same key, is refused before any key is
        // asked for.
        otherFile.write(cairn::testing::packedBackup(cairn::testing::craftedHeader(
            QStringLiteral("otherapp"), cairn::testing::payloadWith(Json::array()), key)));
        otherFile.close();
        model.importConfirmed(true);
        QCOMPARE(fileNeeded.count(), 1);
        model.openBackup(QUrl::fromLocalFile(other));
        QTRY_COMPARE(model.importMessage(), QStringLiteral("This backup was created by a different application "
                                                           "(\"otherapp\") and cannot be restored here."));
        QVERIFY(model.importIsError() && !model.busy() && keysNeeded.isEmpty());

        // The real backup asks for keys, reports 0 files, and restores with the same key given
        // twice.
        model.importConfirmed(true);
        model.openBackup(QUrl::fromLocalFile(path));
        QTRY_COMPARE(keysNeeded.count(), 1);
        QVERIFY(
            keysNeeded[0][0].toString().startsWith(QStringLiteral("This backup holds 0 files. Enter the original")));
        model.importWithKeys(key, key);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(finished[0][0].toString(), QStringLiteral("Restored 0 files."));
        QVERIFY(!model.importIsError() && !model.busy());
    }
};

// Creates the application object and runs the private slots in declaration order, which the pod
// slots depend on.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/app.h"

#include "tidings/home.h"
#include "tidings/services/news.h"
#include "tidings/translations.h"
#include "tidings/utils/logging.h"
#include "tidings/widgets/story_pictures.h"

#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/session.h"
#include "hallpass/src/auth/browser.h"
#include "platform/wait.h"
#include "trellis/src/services/window_size.h"

#include <QDesktopServices>

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TrellisPlugin)
Q_IMPORT_QML_PLUGIN(TidingsPlugin)

namespace tidings {

namespace {

// The lists are read before the window shows; one that cannot be read leaves the app
// running on what it could read (its unreadable copy was put aside by the list).
void loadLists()
{
    try {
        platform::waitForTask(feedList().load());
    } catch (const std::exception &e) {
        qCWarning(lcScreens).noquote() << "[App] feed list load failed:" << e.what();
    }
    try {
        platform::waitForTask(news().load());
    } catch (const std::exception &e) {
        qCWarning(lcScreens).noquote() << "[App] story lists load failed:" << e.what();
    }
}

} // namespace

void prepareEngine(QQmlEngine &engine)
{
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styled);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("story"), new StoryPictures);
}

QUrl mainQml() { return QUrl(QStringLiteral("qrc:/qt/qml/Tidings/screens/Main.qml")); }

void installLoginServices()
{
    // The lists reach the pod through the stored login, and the login opens the desktop's
    // browser the way the rest of the window opens links.
    cairn::installSessionHooks();
    hallpass::openBrowser() = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

QQuickWindow *startWindow(QQmlApplicationEngine &engine)
{
    installLoginServices();
    loadLists();
    // The command line may change the lists while the window is open: look for that now and
    // then, and whenever the window comes to the front.
    news().watchStore(std::chrono::seconds(2));
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &news(), [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            news().reloadIfStoreChanged();
    });
    // The last refresh's stories show at once; the refresh below replaces them as it ends.
    news().showCached();
    news().refresh(); // not waited for: the window shows while the feeds are read
    prepareEngine(engine);
    engine.load(mainQml());
    if (engine.rootObjects().isEmpty())
        return nullptr;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (window)
        trellis::SolidWindowSize::instance().show(window, Home::applicationTitle());
    return window;
}

int runApp(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tidings"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tidings"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TIDINGS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.larkwell.tidings"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Tidings/images/app_icon.svg")));
    loadTranslations(QLocale::system(), translationFolders());

    QQmlApplicationEngine engine;
    if (!startWindow(engine))
        return 1;
    return app.exec();
}

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/cli/cli.h"

#include "cairn/src/solid/utils/session.h"
#include "platform/http_client.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

#ifdef TIDINGS_WITH_GUI
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>
#include <filesystem>
#endif

namespace {

bool displayAvailable()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
           || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#endif
}

#ifdef TIDINGS_WITH_GUI
// Opens the window from the window library beside the program (build tree) or in its
// installed place. Gives nothing when the library cannot be loaded.
std::optional<int> runWindow(int argc, char **argv)
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const QString exeDir = error ? QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath()
                                 : QString::fromStdString(exe.parent_path().string());
    QString reasons;
    const QStringList places{exeDir, exeDir + QStringLiteral("/../lib/tidings"),
                             QStringLiteral(TIDINGS_WINDOW_INSTALL_DIR)};
    for (const QString &dir : places) {
        QLibrary library(dir + QStringLiteral("/tidings_window"));
        if (!library.load()) {
            reasons = library.errorString();
            continue;
        }
        using Run = int (*)(int, char **);
        if (auto run = reinterpret_cast<Run>(library.resolve("tidings_run_window")))
            return run(argc, argv);
    }
    std::fprintf(stderr, "Tidings could not load its window (%s), so here is the news as text.\n",
                 reasons.toLocal8Bit().constData());
    return std::nullopt;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    platform::raiseOpenFileLimit();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#ifdef TIDINGS_WITH_GUI
    if (arguments.isEmpty() && displayAvailable())
        if (const auto code = runWindow(argc, argv))
            return *code;
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tidings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TIDINGS_VERSION));
    // The lists reach the pod through the stored login, when there is one.
    cairn::installSessionHooks();
    // Without a window the program's main job is the news listing.
    if (arguments.isEmpty())
        arguments << QStringLiteral("news");
    return tidings::runCli(arguments);
}

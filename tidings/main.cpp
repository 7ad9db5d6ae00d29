#include "tidings/cli/cli.h"

#include <QCoreApplication>
#include <QStringList>

#ifdef TIDINGS_WITH_GUI
#include "tidings/app.h"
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
} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#ifdef TIDINGS_WITH_GUI
    if (arguments.isEmpty() && displayAvailable())
        return tidings::runApp(argc, argv);
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tidings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TIDINGS_VERSION));
    // Without a window the program's main job is the news listing.
    if (arguments.isEmpty())
        arguments << QStringLiteral("news");
    return tidings::runCli(arguments);
}

#pragma once

class QQmlEngine;
class QUrl;

namespace tidings {

// Starts the window program: loads the lists, starts the first refresh, shows the window at
// its remembered size on the home shell, and runs until the window closes.
int runApp(int argc, char **argv);

// What the window program and its UI tests share: the style, the module path, the picture
// provider, and the window's QML.
void prepareEngine(QQmlEngine &engine);
QUrl mainQml();

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QQmlEngine;
class QQmlApplicationEngine;
class QQuickWindow;
class QUrl;

namespace tidings {

// Starts the window program: loads the lists, starts the first refresh, shows the window at
// its remembered size on the home shell, and runs until the window closes.
int runApp(int argc, char **argv);

// The start-up after the application object exists: lists loaded, first refresh started,
// the window loaded and shown at its remembered size. Null when the QML fails to load.
QQuickWindow *startWindow(QQmlApplicationEngine &engine);

// The session hooks of the pod library and the desktop's browser for the login.
void installLoginServices();

// What the window program and its UI tests share: the style, the module path, the picture
// provider, and the window's QML.
void prepareEngine(QQmlEngine &engine);
QUrl mainQml();

} // namespace tidings

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The practical limit for start-up: the smallest Qt Quick window program, which exits on its
// first frame.
#include "first_frame.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1100; height: 760; visible: true; "
                    "Text { anchors.centerIn: parent; text: \"Hello\" } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { reportFirstFrame(); });
    return app.exec();
}

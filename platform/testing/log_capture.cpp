// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/testing/log_capture.h"

#include <QtGlobal>

namespace platform::testing {

namespace {

// One process-wide record that the free function handle() can reach; lines are never cleared, so
// they build up across every install and uninstall.
struct Capture {
    QStringList lines;
    QtMessageHandler previous = nullptr;
    bool forwardDebug = true;
    bool installed = false;
};

Capture &capture()
{
    static Capture c;
    return c;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Capture &c = capture();
    // A message without a category still gets the space, so it is kept as " message".
    c.lines << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message;
    if (c.previous && (type != QtDebugMsg || c.forwardDebug))
        c.previous(type, context, message);
}

} // namespace

void LogCapture::install(bool forwardDebug)
{
    Capture &c = capture();
    c.forwardDebug = forwardDebug;
    // A second install only changes forwardDebug; installing again would make previous point at
    // handle itself and loop forever.
    if (!c.installed)
        c.previous = qInstallMessageHandler(handle);
    c.installed = true;
}

void LogCapture::uninstall()
{
    Capture &c = capture();
    if (c.installed)
        qInstallMessageHandler(c.previous);
    c.installed = false;
}

const QStringList &LogCapture::lines() { return capture().lines; }

} // namespace platform::testing

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/testing/test_http_server.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

namespace tidings::testing {

// Records the links the app hands to "the browser" instead of starting one.
class BrowserStandIn : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// The real window on its real QML, over feeds served on loopback, with its own preferences.
// Must be made before anything touches the preference store.
class UiFixture {
public:
    UiFixture();
    ~UiFixture();

    // The feeds on the loopback server, as RSS with `count` stories each.
    // The second story carries `picture` when one is given.
    static QByteArray rss(const QString &title, const QString &slug, int count, const QString &oddLink = {},
                          const QString &picture = {});
    platform::testing::TestHttpServer &server() { return *_server; }

    // Reads the stored lists, refreshes and opens the window, as the program does.
    void start();
    // Closes the window and starts again from what was stored, as a new run would.
    void restart();
    void stop();

    QQuickWindow *window() const { return _window; }
    QQmlApplicationEngine *engine() const { return _engine.get(); }
    QQuickItem *item(const QString &objectName) const;
    QList<QQuickItem *> items(const QString &objectName) const;
    QObject *home() const;

    void click(QQuickItem *item);
    // Drags across `item` from its middle by `dx` pixels, in twenty steps `stepMs` apart, as a
    // hand would. Fast enough (the default) it is a flick, which completes a swipe whatever
    // its length.
    void drag(QQuickItem *item, qreal dx, int stepMs = 10);
    void selectDestination(int index);
    // Types `text` key by key into the emptied text field of that name, as a person would.
    void type(const QString &field, const QString &text);
    bool waitForItem(const QString &objectName, int timeoutMs = 5000) const;
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);
    // Whether start() waits for the home screen (a login test may wait for another screen).
    void setWaitForHome(bool wait) { _waitForHome = wait; }

private:
    QTemporaryDir _data;
    std::unique_ptr<platform::testing::TestHttpServer> _server;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    QQuickWindow *_window = nullptr;
    bool _waitForHome = true;
};

} // namespace tidings::testing

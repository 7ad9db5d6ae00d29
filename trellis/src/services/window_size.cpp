// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/window_size.h"

#include "platform/preference_store.h"
#include "trellis/src/utils/logging.h"

#include <QDebug>
#include <QScreen>

namespace trellis {

namespace {
// Keys in the preference store. Width and height are stored as two separate numbers, and a size
// counts as saved only when both are present.
const QString rememberKey = QStringLiteral("trellis.rememberWindowSize");
const QString widthKey = QStringLiteral("trellis.windowWidth");
const QString heightKey = QStringLiteral("trellis.windowHeight");

// Both sides must reach minimumSide (100). For example, 640×80 fails, so neither resize() nor
// save() stores it.
bool bigEnough(QSizeF size)
{
    return size.width() >= SolidWindowSize::minimumSide && size.height() >= SolidWindowSize::minimumSide;
}
} // namespace

SolidWindowSize &SolidWindowSize::instance()
{
    // Created on the first call and never destroyed, so every caller shares one object and its
    // save timer.
    static auto *windowSize = new SolidWindowSize;
    return *windowSize;
}

void SolidWindowSize::show(QWindow *window, const QString &title)
{
    // Held in a QPointer, so current() answers nothing once this window is destroyed.
    _window = window;
    // A stored size, rounded to whole pixels by toSize(), takes precedence. Without one, the
    // window keeps the size it already has.
    QSize size = saved() ? saved()->toSize() : window->size();
    // A size remembered on a larger monitor, or the default on a small screen, would put the
    // app bar's buttons and the Feeds screen's actions out of reach.
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    // The window is sized before show(), so it appears at its final size.
    window->resize(size);
    window->setTitle(title);
    window->show();
    window->requestActivate();
    watch();
}

std::optional<QSizeF> SolidWindowSize::saved() const
{
    // Any std::exception from the store is logged and treated as no saved size.
    try {
        auto &store = platform::PreferenceStore::instance();
        const auto w = store.getNumber(widthKey);
        const auto h = store.getNumber(heightKey);
        // If only one side is stored, the result is still nullopt.
        if (w && h)
            return QSizeF(*w, *h);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidWindowSize] load failed:" << e.what();
    }
    return std::nullopt;
}

std::optional<QSizeF> SolidWindowSize::current() const
{
    if (!_window)
        return std::nullopt;
    return QSizeF(_window->size());
}

bool SolidWindowSize::remembering() const
{
    try {
        // When no choice is stored, or reading fails, remembering defaults to on.
        return platform::PreferenceStore::instance().getBool(rememberKey).value_or(true);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidWindowSize] load failed:" << e.what();
        return true;
    }
}

void SolidWindowSize::setRemembering(bool remember)
{
    // Store errors are not caught here; they reach the caller.
    platform::PreferenceStore::instance().setBool(rememberKey, remember);
}

// Too small a size returns false and changes nothing. Otherwise the window is resized if there is
// one, and the size is stored whether or not remembering is on.
bool SolidWindowSize::resize(QSizeF size)
{
    if (!bigEnough(size))
        return false;
    if (_window)
        _window->resize(size.toSize());
    auto &store = platform::PreferenceStore::instance();
    store.setNumber(widthKey, size.width());
    store.setNumber(heightKey, size.height());
    return true;
}

// After this, saved() answers nullopt until the next save. The window keeps its current size.
void SolidWindowSize::forget()
{
    auto &store = platform::PreferenceStore::instance();
    store.remove(widthKey);
    store.remove(heightKey);
}

void SolidWindowSize::save()
{
    // Called by the timer. It stores nothing when remembering is off, when the window is gone, or
    // when a side is under 100 (for example, 800×50).
    if (!remembering())
        return;
    const auto size = current();
    if (!size || !bigEnough(*size))
        return;
    try {
        auto &store = platform::PreferenceStore::instance();
        store.setNumber(widthKey, size->width());
        store.setNumber(heightKey, size->height());
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidWindowSize] save failed:" << e.what();
    }
}

void SolidWindowSize::watch()
{
    // A repeated show() with the same window returns here, so the connections are not doubled.
    if (!_window || _watched == _window)
        return;
    // Cuts the previous window's connections so its resizes no longer restart the timer.
    if (_watched)
        disconnect(_watched, nullptr, this, nullptr);
    _watched = _window;
    // isSingleShot() also marks the timer as set up: the first watch sets it and connects timeout
    // to save exactly once.
    if (!_saveTimer.isSingleShot()) {
        _saveTimer.setSingleShot(true);
        _saveTimer.setInterval(saveDelayMs);
        connect(&_saveTimer, &QTimer::timeout, this, &SolidWindowSize::save);
    }
    // A drag of the window's edge gives one save, a second after the last movement.
    auto restart = [this] { _saveTimer.start(); };
    // Each width or height change restarts the timer. For example, changes at 0, 0.3 and 0.6 s
    // give a single save at 1.6 s.
    connect(_window, &QWindow::widthChanged, this, restart);
    connect(_window, &QWindow::heightChanged, this, restart);
}

} // namespace trellis

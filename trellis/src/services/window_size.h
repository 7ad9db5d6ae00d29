// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QWindow>
#include <optional>

namespace trellis {

// Shows the desktop window at the size the user last left it at and keeps that size in the
// preference store ("trellis.windowWidth", "trellis.windowHeight") while the app runs.
class SolidWindowSize : public QObject {
    Q_OBJECT
public:
    static SolidWindowSize &instance();

    // Sizes (when a size is stored), titles, shows and focuses the window, then follows its
    // resizes: one save a second after the last one.
    void show(QWindow *window, const QString &title);

    std::optional<QSizeF> saved() const;
    std::optional<QSizeF> current() const;
    bool remembering() const;
    void setRemembering(bool remember);
    // Both sides must be at least 100; answers whether the size was taken.
    bool resize(QSizeF size);
    void forget();
    void save();
    // A resize is waiting for the window to rest before it is saved.
    bool savePending() const { return _saveTimer.isActive(); }

    static constexpr int saveDelayMs = 1000;
    static constexpr double minimumSide = 100;

private:
    SolidWindowSize() = default;
    void watch();

    QPointer<QWindow> _window;
    QPointer<QWindow> _watched;
    QTimer _saveTimer;
};

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/snack_bar.h"

#include <QQmlEngine>

namespace trellis {

SolidSnackBar::SolidSnackBar()
{
    // A single-shot timer that closes the bar showMs (4250 ms) after the last show.
    _closeTimer.setSingleShot(true);
    _closeTimer.setInterval(showMs);
    connect(&_closeTimer, &QTimer::timeout, this, &SolidSnackBar::close);
}

SolidSnackBar &SolidSnackBar::instance()
{
    // A heap object that is never deleted, so it lives for the whole process and outlasts any QML
    // engine that uses it.
    static auto *bar = new SolidSnackBar;
    return *bar;
}

SolidSnackBar *SolidSnackBar::create(QQmlEngine *, QJSEngine *)
{
    auto *bar = &instance();
    // C++ ownership stops the QML engine from deleting the shared instance when the engine is
    // destroyed.
    QQmlEngine::setObjectOwnership(bar, QQmlEngine::CppOwnership);
    return bar;
}

void SolidSnackBar::show(const QString &text, bool positive, const QString &actionLabel, std::function<void()> action,
                         bool undoes)
{
    _text = text;
    _positive = positive;
    // The label and the undo flag are kept only with an action. For example, undoes = true with an
    // empty action is stored as false.
    _actionLabel = action ? actionLabel : QString();
    _undoes = undoes && action;
    _action = std::move(action);
    _shown = true;
    // start() restarts a running timer, so a message that replaces another gets the full 4.25
    // seconds.
    _closeTimer.start();
    Q_EMIT changed();
}

void SolidSnackBar::triggerAction()
{
    // Closed first, so that an action that shows a message of its own keeps it.
    auto action = std::move(_action);
    close();
    if (action)
        action();
}

bool SolidSnackBar::undo()
{
    // Returns false, without running anything, when nothing shows, when the message is not an
    // undo, or when its action is already gone.
    if (!_shown || !_undoes || !_action)
        return false;
    triggerAction();
    return true;
}

void SolidSnackBar::close()
{
    _closeTimer.stop();
    // The action and undo flag are cleared even when already hidden. changed is emitted only when
    // shown actually flips.
    _action = {};
    _undoes = false;
    if (!_shown)
        return;
    _shown = false;
    Q_EMIT changed();
}

void showPositiveSnackBar(const QString &text, const QString &actionLabel, std::function<void()> action)
{
    SolidSnackBar::instance().show(text, true, actionLabel, std::move(action));
}

void showUndoSnackBar(const QString &text, std::function<void()> undo)
{
    SolidSnackBar::instance().show(text, true, SolidSnackBar::tr("Undo"), std::move(undo), true);
}

} // namespace trellis

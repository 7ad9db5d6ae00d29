// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/focus_visible.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>

namespace trellis {

SolidFocusVisible::SolidFocusVisible()
{
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

SolidFocusVisible &SolidFocusVisible::instance()
{
    static auto *visible = new SolidFocusVisible;
    return *visible;
}

SolidFocusVisible *SolidFocusVisible::create(QQmlEngine *, QJSEngine *)
{
    auto *visible = &instance();
    QQmlEngine::setObjectOwnership(visible, QQmlEngine::CppOwnership);
    return visible;
}

void SolidFocusVisible::setKeyboard(bool keyboard)
{
    if (keyboard == _keyboard)
        return;
    _keyboard = keyboard;
    Q_EMIT keyboardChanged();
}

bool SolidFocusVisible::eventFilter(QObject *watched, QEvent *event)
{
    // Every event passes here, once per object it is delivered to: only the type is looked at.
    switch (event->type()) {
    case QEvent::KeyPress:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        setKeyboard(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace trellis

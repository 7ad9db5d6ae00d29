// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/solid_messenger.h"

#include <QQmlEngine>

namespace trellis {

SolidMessenger::SolidMessenger()
{
    _timer.setSingleShot(true);
    // One timer serves every message; its timeout hides whichever message is showing.
    connect(&_timer, &QTimer::timeout, this, &SolidMessenger::hide);
}

SolidMessenger &SolidMessenger::instance()
{
    static auto *messenger = new SolidMessenger;
    return *messenger;
}

SolidMessenger *SolidMessenger::create(QQmlEngine *, QJSEngine *)
{
    auto *messenger = &instance();
    QQmlEngine::setObjectOwnership(messenger, QQmlEngine::CppOwnership);
    return messenger;
}

void SolidMessenger::show(const QString &text, int seconds, bool withOk, Tone tone)
{
    _text = text;
    _withOk = withOk;
    _tone = tone;
    _shown = true;
    // A value of 0 or less falls back to 3 seconds; for example, 5 gives 5000 ms, and 0 or −2
    // gives 3000 ms. Restarting the timer drops the previous message's remaining time.
    _timer.start((seconds > 0 ? seconds : 3) * 1000);
    Q_EMIT changed();
}

void SolidMessenger::hide()
{
    // An already hidden messenger returns early, so repeated hides emit no further changes.
    if (!_shown)
        return;
    _timer.stop();
    _shown = false;
    Q_EMIT changed();
}

} // namespace trellis

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/theme_notifier.h"

#include "platform/preference_store.h"
#include "trellis/src/utils/logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

namespace trellis {

namespace {
// Holds the theme mode (Light, Dark or System), stored as text under a preference key, and works
// out the toggle's target, icon, label and tooltip from it and from whether the desktop palette is
// dark. As an application-wide event filter, it emits changed when a palette change flips that
// darkness. initialize must run once to load the stored mode, and setThemeMode saves each change.
// A test override can replace the palette reading.
const QString modeKey = QStringLiteral("trellis_theme_mode");
}

SolidThemeNotifier::SolidThemeNotifier()
{
    // A change of the desktop's colours arrives as a palette change of the application.
    if (qApp)
        qApp->installEventFilter(this);
    // Baseline that eventFilter compares against, so only a real flip is announced.
    _platformDark = platformDark();
}

SolidThemeNotifier &SolidThemeNotifier::instance()
{
    static auto *notifier = new SolidThemeNotifier;
    return *notifier;
}

SolidThemeNotifier *SolidThemeNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *notifier = &instance();
    QQmlEngine::setObjectOwnership(notifier, QQmlEngine::CppOwnership);
    return notifier;
}

bool SolidThemeNotifier::platformDark() const
{
    if (_platformDarkOverride)
        return *_platformDarkOverride;
    // Without a QGuiApplication there is no palette, so light is assumed.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QPalette palette = QGuiApplication::palette();
    // Dark when the window background is darker than its text: a lightness of 30 against 220 reads
    // as dark.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

SolidThemeNotifier::Mode SolidThemeNotifier::toggleTarget() const
{
    // Light and Dark always toggle back to System, and System toggles to the opposite of the
    // desktop: on a dark desktop, System goes to Light.
    if (_mode != System)
        return System;
    return platformDark() ? Light : Dark;
}

QString SolidThemeNotifier::toggleIcon() const
{
    const Mode target = toggleTarget();
    // The moon shows when the toggle leads to a dark look, including a return to System on a dark
    // desktop.
    const bool moon = target == Dark || (target == System && platformDark());
    return moon ? QStringLiteral("dark_mode") : QStringLiteral("light_mode");
}

QString SolidThemeNotifier::toggleLabel() const
{
    // The label names the opposite of the brightness shown now, not toggleTarget.
    const bool toDark = _mode == Light || (_mode == System && !platformDark());
    return toDark ? tr("Switch to Dark Mode") : tr("Switch to Light Mode");
}

QString SolidThemeNotifier::tooltip() const
{
    switch (_mode) {
    case Dark:
        return tr("**Theme**\n\nCurrently **Dark Mode** is active. Dark Mode is best for viewing in low light "
                  "conditions. Tap to switch back to System Mode.");
    case Light:
        return tr("**Theme**\n\nCurrently **Light Mode** is active. Light Mode is best for viewing in light "
                  "conditions. Tap to switch back to System Mode.");
    case System:
        break;
    }
    return tr("**Theme**\n\nCurrently **System Mode** is active. System Mode follows your device settings. Tap "
              "to switch to the opposite theme.");
}

QColor SolidThemeNotifier::linkColor() const
{
    // An invalid colour without a GUI application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::palette().color(QPalette::Link);
}

void SolidThemeNotifier::setLinkColor(const QColor &color)
{
    // Invalid or unchanged colours are ignored, so the palette is only replaced, and a palette
    // change only sent, on a real change.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !color.isValid() || color == linkColor())
        return;
    // Only the link roles are set: the rest of the palette goes on following the desktop.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Link, color);
    palette.setColor(QPalette::LinkVisited, color);
    QGuiApplication::setPalette(palette);
}

void SolidThemeNotifier::initialize()
{
    if (_initialized)
        return;
    // Set before reading, so a failing read is not retried; the mode then stays System.
    _initialized = true;
    try {
        const auto stored = platform::PreferenceStore::instance().getString(modeKey);
        // Any other text, including none, means System.
        _mode = stored == QStringLiteral("light") ? Light : stored == QStringLiteral("dark") ? Dark : System;
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidThemeNotifier] load failed:" << e.what();
        _mode = System;
    }
    Q_EMIT changed();
}

void SolidThemeNotifier::setThemeMode(Mode mode)
{
    if (mode == _mode)
        return;
    _mode = mode;
    // Listeners see the new mode even if saving it fails below.
    Q_EMIT changed();
    const QString text = mode == Light  ? QStringLiteral("light")
                         : mode == Dark ? QStringLiteral("dark")
                                        : QStringLiteral("system");
    try {
        platform::PreferenceStore::instance().setString(modeKey, text);
    } catch (const std::exception &e) {
        qCWarning(lcTrellis).noquote() << "[SolidThemeNotifier] save failed:" << e.what();
    }
}

void SolidThemeNotifier::overridePlatformDark(std::optional<bool> dark)
{
    // Emits even when the value is the same, so a test can force listeners to re-read.
    _platformDarkOverride = dark;
    Q_EMIT changed();
}

void SolidThemeNotifier::resetForTest()
{
    _initialized = false;
    _mode = System;
    // The platform override is kept; only the mode and the initialized flag go back.
    Q_EMIT changed();
}

bool SolidThemeNotifier::eventFilter(QObject *watched, QEvent *event)
{
    // Only a change of the desktop's brightness matters here; the link colour set above
    // changes the palette too, and must not come back as a change of theme.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && platformDark() != _platformDark) {
        _platformDark = platformDark();
        Q_EMIT changed();
    }
    // The event is never consumed here; it goes on to its target.
    return QObject::eventFilter(watched, event);
}

} // namespace trellis

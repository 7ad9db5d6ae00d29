// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// The theme mode the user chose (light, dark, or following the system), kept under
// "trellis_theme_mode". One per process; QML sees the same instance.
class SolidThemeNotifier : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidThemeNotifier)
    QML_SINGLETON
    Q_PROPERTY(Mode themeMode READ themeMode WRITE setThemeMode NOTIFY changed)
    Q_PROPERTY(bool initialized READ initialized NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool platformDark READ platformDark NOTIFY changed)
    Q_PROPERTY(Mode toggleTarget READ toggleTarget NOTIFY changed)
    Q_PROPERTY(QString toggleIcon READ toggleIcon NOTIFY changed)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY changed)
    Q_PROPERTY(QString tooltip READ tooltip NOTIFY changed)
    // The colour of links in markdown texts, which Qt takes from the application palette.
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY changed)
public:
    enum Mode { System, Light, Dark };
    Q_ENUM(Mode)

    static SolidThemeNotifier &instance();
    static SolidThemeNotifier *create(QQmlEngine *, QJSEngine *);

    Mode themeMode() const { return _mode; }
    bool initialized() const { return _initialized; }
    // What is drawn: the chosen mode, or the platform's brightness under System.
    bool dark() const { return _mode == Dark || (_mode == System && platformDark()); }
    bool platformDark() const;
    // The mode a toggle leads to: System from Light or Dark, the opposite of the
    // platform's brightness from System.
    Mode toggleTarget() const;
    QString toggleIcon() const;  // the icon name of that mode's look
    QString toggleLabel() const; // the overflow menu's "Switch to ... Mode"
    QString tooltip() const;
    QColor linkColor() const;
    void setLinkColor(const QColor &color);

    Q_INVOKABLE void initialize();
    Q_INVOKABLE void toggleTheme() { setThemeMode(toggleTarget()); }
    Q_INVOKABLE void setThemeMode(Mode mode);

    // Tests stand in for a platform in dark mode; unset follows the application palette.
    void overridePlatformDark(std::optional<bool> dark);
    // Forgets what was read, as a new run of the app would.
    void resetForTest();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SolidThemeNotifier();
    Mode _mode = System;
    bool _initialized = false;
    std::optional<bool> _platformDarkOverride;
    bool _platformDark = false;
};

} // namespace trellis

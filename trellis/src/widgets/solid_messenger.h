// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// The floating message of the login, set-up and key screens: one at a time, closed by OK,
// by a tap anywhere, or when its time runs out. Neutral, good (green) or bad (red).
class SolidMessenger : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidMessenger)
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool withOk READ withOk NOTIFY changed)
    Q_PROPERTY(Tone tone READ tone NOTIFY changed)
public:
    enum Tone { Neutral, Good, Bad };
    Q_ENUM(Tone)

    static SolidMessenger &instance();
    static SolidMessenger *create(QQmlEngine *, QJSEngine *);

    bool shown() const { return _shown; }
    const QString &text() const { return _text; }
    bool withOk() const { return _withOk; }
    Tone tone() const { return _tone; }

    // A display time of 0 takes the default of three seconds.
    Q_INVOKABLE void show(const QString &text, int seconds = 0, bool withOk = false, Tone tone = Neutral);
    Q_INVOKABLE void hide();

Q_SIGNALS:
    void changed();

private:
    SolidMessenger();
    bool _shown = false;
    bool _withOk = false;
    Tone _tone = Neutral;
    QString _text;
    QTimer _timer;
};

} // namespace trellis

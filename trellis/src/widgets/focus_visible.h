// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// Whether focus rings show: after a key press, until the next click or touch. A ring that
// follows every mouse click only flickers; one that never shows leaves a keyboard user lost.
class SolidFocusVisible : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidFocusVisible)
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)
public:
    static SolidFocusVisible &instance();
    static SolidFocusVisible *create(QQmlEngine *, QJSEngine *);

    bool keyboard() const { return _keyboard; }
    void setKeyboard(bool keyboard);

Q_SIGNALS:
    void keyboardChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SolidFocusVisible();
    bool _keyboard = false;
};

} // namespace trellis

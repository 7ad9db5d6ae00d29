// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace trellis {

// The shell's one message bar. A new message replaces the one showing; every message closes
// 4.25 seconds after it was shown, with or without an action.
class SolidSnackBar : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidSnackBar)
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool positive READ positive NOTIFY changed)
public:
    static SolidSnackBar &instance();
    static SolidSnackBar *create(QQmlEngine *, QJSEngine *);

    bool shown() const { return _shown; }
    const QString &text() const { return _text; }
    const QString &actionLabel() const { return _actionLabel; }
    bool positive() const { return _positive; }

    void show(const QString &text, bool positive, const QString &actionLabel = {}, std::function<void()> action = {},
              bool undoes = false);

    Q_INVOKABLE void triggerAction();
    // What Ctrl+Z does: runs the Undo of the message showing, if it has one. An older action
    // whose message has closed, or was replaced, is out of reach: undoing what the user can
    // no longer see would change something they did not expect.
    Q_INVOKABLE bool undo();
    Q_INVOKABLE void close();

    static constexpr int showMs = 4250;

Q_SIGNALS:
    void changed();

private:
    SolidSnackBar();
    bool _shown = false;
    bool _positive = false;
    QString _text;
    QString _actionLabel;
    std::function<void()> _action;
    bool _undoes = false;
    QTimer _closeTimer;
};

// The green confirmation message, with an optional action such as "Undo".
void showPositiveSnackBar(const QString &text, const QString &actionLabel = {}, std::function<void()> action = {});
// The green confirmation with the action "Undo", which Ctrl+Z also runs while it shows.
void showUndoSnackBar(const QString &text, std::function<void()> undo);

} // namespace trellis

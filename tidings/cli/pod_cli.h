// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace tidings {

// How the pod check talks to the person at the command line; tests give their own.
class PodPrompt {
public:
    virtual ~PodPrompt() = default;
    // One line typed by the person, or nothing when the input has ended.
    virtual std::optional<QString> askSecret(const QString &label) = 0;
    virtual void say(const QString &line) = 0;
    virtual void warn(const QString &line) = 0;
};

// Standard input and output: no echo while a secret is typed on a terminal; one line
// each from standard input when it is not a terminal.
class TerminalPrompt : public PodPrompt {
public:
    std::optional<QString> askSecret(const QString &label) override;
    void say(const QString &line) override;
    void warn(const QString &line) override;
};

// What follows a successful login, as the login screen does it: a pod without the app's
// folders is set up under a new security key typed twice (an older set-up that only
// lacks newer files asks for its existing key); a set-up pod asks for its key when none
// is cached on this device. Then the four lists are synced. Gives false when the pod is
// not ready (a wrong key says "Unable to verify the security key!"); the caller exits 1.
QCoro::Task<bool> runPodCheck(PodPrompt &prompt, bool syncAfter = true);

// The pod commands of the command line ("status", "sync"): the exit code, or nothing
// when `command` is not one of them.
std::optional<int> runPodCli(const QString &command, const QStringList &rest, bool json);
bool podCommandTakesJson(const QString &command);

} // namespace tidings

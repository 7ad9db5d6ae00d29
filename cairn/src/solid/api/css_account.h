// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QCoroTask>
#include <optional>

// Clients of the account API of a Community Solid Server (version 7 or later): a JSON
// index at ".account/" whose "controls" name the address of every next step.
namespace cairn {

// Creates an account, its email/password login and, when `podName` is not empty, a pod.
// Gives the pod's address, or nothing when no pod was asked for or the server named
// none. Fails with CssAccountApiNotSupportedException, CssEmailAlreadyRegisteredException
// or a general Exception. An account created before a later step fails stays.
QCoro::Task<std::optional<QString>> createCssAccount(const QString &email, const QString &password,
                                                     const QString &podName, const QString &serverUrl);

// Changes the password of the login `email` after logging in with `currentPassword`.
// Fails with CssWrongCredentialsException, CssAccountApiNotSupportedException or a
// general Exception.
QCoro::Task<> changeCssAccountPassword(const QString &email, const QString &newPassword, const QString &currentPassword,
                                       const QString &serverUrl);

} // namespace cairn

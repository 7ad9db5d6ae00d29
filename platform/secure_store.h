// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/errors.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace platform {

// A failure of the system keyring (locked, no Secret Service on the bus, access denied).
// code() is QtKeychain's error code, for callers that tell one kind from another.
class SecureStoreError : public StorageError {
public:
    SecureStoreError(QString message, int code) : StorageError(std::move(message)), _code(code) {}
    QString kind() const override { return QStringLiteral("SecureStoreError"); }
    int code() const { return _code; }

private:
    int _code;
};

// The device's secure key-value store: text values under text keys in the system keyring
// (Secret Service on Linux, Credential Manager on Windows), never in a file of ours.
// Every operation waits for the keyring, so each is a task.
class SecureStore {
public:
    // The stored value, or nothing when the key has no entry.
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<bool> contains(QString key);
    // Replaces any earlier value.
    static QCoro::Task<> write(QString key, QString value);
    // Removing a key that has no entry is not an error.
    static QCoro::Task<> remove(QString key);

    // The keyring service the entries belong to: "com.larkwell.tidings" unless
    // TIDINGS_SECURE_STORE_SERVICE names another (to keep two profiles of the app apart).
    static QString service();
    static void setService(const QString &service);
};

} // namespace platform

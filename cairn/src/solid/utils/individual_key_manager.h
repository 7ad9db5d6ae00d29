// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/utils/key_files.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The individual keys of the encrypted resources, wrapped with the master key in
// ind-keys.ttl on the pod and unwrapped on demand in memory. The master key is always
// handed in; this class never derives or keeps it.
namespace cairn {

class IndividualKeyManager {
public:
    // Reads ind-keys.ttl once; concurrent first callers share the one request.
    static QCoro::Task<> loadIndividualKeys();
    // The unwrapped key of a resource, or nothing when it has none.
    static QCoro::Task<std::optional<QByteArray>> getIndividualKey(QString resourceUrl, QByteArray masterKey);
    // New keys for paths (relative to the pod root), written to ind-keys.ttl as one queued
    // change.
    static QCoro::Task<> addIndividualKeys(std::vector<std::pair<QString, QByteArray>> keys, bool isFile,
                                           QByteArray masterKey);
    static QCoro::Task<> addIndividualKey(QByteArray key, QString path, bool isFile, QByteArray masterKey);
    static QCoro::Task<> removeIndividualKey(QString path);
    static QCoro::Task<> saveIndividualKeys(std::optional<IndKeyMap> records);
    // Every record wrapped again under the new master key; ind-keys.ttl written once.
    static QCoro::Task<> reEncryptIndividualKeys(QByteArray oldMasterKey, QByteArray newMasterKey);
    // Drops the unwrapped keys; the wrapped records stay.
    static void clearDecryptedKeys();
    // Drops everything in memory except the queue of changes in flight.
    static void clear();
    // The loaded records (tests and diagnostics).
    static std::optional<IndKeyMap> records();
};

} // namespace cairn

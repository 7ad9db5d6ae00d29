// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/individual_key_manager.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/encryption.h"
#include "cairn/src/solid/utils/key_rotation.h"
#include "cairn/src/solid/utils/logging.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "cairn/src/solid/errors.h"

#include "platform/in_flight.h"
#include "platform/serial_queue.h"

namespace cairn {

namespace {

struct State {
    std::optional<QString> indKeyFileUrl;
    std::optional<IndKeyMap> individualKeys;
};

State &state()
{
    static State s;
    return s;
}

QCoro::Task<QString> indKeyFileUrl()
{
    if (!state().indKeyFileUrl)
        state().indKeyFileUrl = co_await getFileUrl(getIndKeyPath());
    // A copy: co_return moves from what it is given.
    QString url = *state().indKeyFileUrl;
    co_return url;
}

QCoro::Task<> loadOnce()
{
    const QString url = co_await indKeyFileUrl();
    const QString webId = (co_await sessionWebId()).value_or(QString());
    const QString turtle = QString::fromUtf8(co_await getResource(url));
    IndKeyMap records = parseIndKeyFile(turtle, [&](const QString &path) { return fileUrlFor(path, webId); });
    // A load that raced a change must not drop the records the change added meanwhile.
    if (!state().individualKeys)
        state().individualKeys = std::move(records);
}

platform::InFlight<> &loading()
{
    static auto *slot = new platform::InFlight<>();
    return *slot;
}

// The tail of the changes to ind-keys.ttl; it survives clear() so that a change queued
// before a logout still runs after the one before it.
platform::SerialQueue &keyFileLock()
{
    static auto *queue = new platform::SerialQueue();
    return *queue;
}

QCoro::Task<> writeKeyFile(const IndKeyMap &records)
{
    const QString url = co_await indKeyFileUrl();
    co_await createResource(url, indKeyFileTurtle(url, records).toUtf8());
}

} // namespace

QCoro::Task<> IndividualKeyManager::loadIndividualKeys()
{
    if (state().individualKeys)
        co_return;
    const platform::InFlight<>::Start load = loadOnce;
    co_await loading().join(load);
}

QCoro::Task<std::optional<QByteArray>> IndividualKeyManager::getIndividualKey(QString resourceUrl, QByteArray masterKey)
{
    co_await loadIndividualKeys();
    if (!state().individualKeys)
        co_return std::nullopt;
    const IndKeyRecord *found = state().individualKeys->find(resourceUrl);
    if (!found)
        co_return std::nullopt;
    if (found->key) {
        QByteArray copy = *found->key;
        co_return copy;
    }
    const QByteArray key =
        unwrapIndividualKey(found->encIndKey, masterKey, QByteArray::fromBase64(found->iv.toLatin1()));
    (*state().individualKeys)[resourceUrl].key = key;
    co_return key;
}

QCoro::Task<> IndividualKeyManager::addIndividualKeys(std::vector<std::pair<QString, QByteArray>> keys, bool isFile,
                                                      QByteArray masterKey)
{
    if (keys.empty())
        co_return;
    // Named, not a temporary of the awaited expression: GCC 12 destroys such
    // temporaries twice.
    const platform::SerialQueue::Change change = [keys, isFile, masterKey]() -> QCoro::Task<> {
        co_await loadIndividualKeys();
        // An index loop: GCC 12 mishandles structured bindings held across a co_await.
        for (size_t i = 0; i < keys.size(); ++i) {
            const QString path = keys[i].first;
            // Not a conditional over two co_awaits, which GCC 12 gets wrong.
            QString url;
            if (isFile)
                url = co_await getFileUrl(path);
            else
                url = co_await getDirUrl(path);
            if (!state().individualKeys)
                state().individualKeys = IndKeyMap();
            (*state().individualKeys)[url] = wrapIndKeyRecord(path, keys[i].second, masterKey);
        }
        co_await saveIndividualKeys(state().individualKeys);
    };
    co_await keyFileLock().run(change);
}

QCoro::Task<> IndividualKeyManager::addIndividualKey(QByteArray key, QString path, bool isFile, QByteArray masterKey)
{
    std::vector<std::pair<QString, QByteArray>> one{{path, key}};
    co_await addIndividualKeys(std::move(one), isFile, masterKey);
}

QCoro::Task<> IndividualKeyManager::removeIndividualKey(QString path)
{
    // Named, not a temporary of the awaited expression: GCC 12 destroys such
    // temporaries twice.
    const platform::SerialQueue::Change change = [path]() -> QCoro::Task<> {
        co_await loadIndividualKeys();
        const QString url = co_await getFileUrl(path);
        if (state().individualKeys && state().individualKeys->remove(url)) {
            co_await saveIndividualKeys(state().individualKeys);
            qCDebug(lcCairn).noquote()
                << QStringLiteral("[IndividualKeyManager] Deleted individual key for %1").arg(path);
        } else {
            qCDebug(lcCairn).noquote()
                << QStringLiteral("[IndividualKeyManager] Individual key for \"%1\" does not exist, do nothing.")
                       .arg(path);
        }
    };
    co_await keyFileLock().run(change);
}

QCoro::Task<> IndividualKeyManager::saveIndividualKeys(std::optional<IndKeyMap> records)
{
    co_await writeKeyFile(records.value_or(IndKeyMap()));
}

QCoro::Task<> IndividualKeyManager::reEncryptIndividualKeys(QByteArray oldMasterKey, QByteArray newMasterKey)
{
    // Queued like every other change, so a key added meanwhile is not lost to the rewrite.
    // Named, not a temporary of the awaited expression: GCC 12 destroys such
    // temporaries twice.
    const platform::SerialQueue::Change change = [oldMasterKey, newMasterKey]() -> QCoro::Task<> {
        co_await loadIndividualKeys();
        IndKeyMap rewrapped =
            rewrapIndividualKeys(state().individualKeys.value_or(IndKeyMap()), oldMasterKey, newMasterKey);
        co_await writeKeyFile(rewrapped);
        state().individualKeys = std::move(rewrapped);
    };
    co_await keyFileLock().run(change);
}

void IndividualKeyManager::clearDecryptedKeys()
{
    if (!state().individualKeys)
        return;
    IndKeyMap wrappedOnly;
    for (const auto &[url, record] : *state().individualKeys) {
        IndKeyRecord copy = record;
        copy.key.reset();
        wrappedOnly[url] = copy;
    }
    state().individualKeys = std::move(wrappedOnly);
}

void IndividualKeyManager::clear() { state() = State(); }

std::optional<IndKeyMap> IndividualKeyManager::records() { return state().individualKeys; }

} // namespace cairn

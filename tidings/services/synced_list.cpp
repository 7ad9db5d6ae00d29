// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/synced_list.h"
#include "tidings/utils/logging.h"
#include "tidings/services/pod_json.h"

#include "cairn/src/solid/session_hooks.h"

#include "platform/preference_store.h"

using platform::Json;
using platform::PreferenceStore;

namespace tidings {

namespace {
// The pod session and the list's pod document; without a session every sync ends at
// once and the changes wait in the log.
QCoro::Task<bool> podIsLoggedIn() { co_return co_await cairn::sessionIsUserLoggedIn(); }
} // namespace

SyncedListBase::IsLoggedIn &SyncedListBase::defaultIsLoggedIn()
{
    static IsLoggedIn op = podIsLoggedIn;
    return op;
}
SyncedListBase::ReadDocument &SyncedListBase::defaultReadDocument()
{
    static ReadDocument op = [](const QString &fileName) { return readPodJson(fileName); };
    return op;
}
SyncedListBase::WriteDocument &SyncedListBase::defaultWriteDocument()
{
    static WriteDocument op = [](const QString &fileName, const Json &value) { return writePodJson(fileName, value); };
    return op;
}

SyncedListBase::SyncedListBase(QString fileName, QString localKey, std::optional<int> keep)
    : isLoggedIn(defaultIsLoggedIn())
    , readDocument(defaultReadDocument())
    , writeDocument(defaultWriteDocument())
    , _fileName(std::move(fileName))
    , _localKey(std::move(localKey))
    , _keep(keep)
    , _syncRun([this] { return syncPass(); })
{}

void SyncedListBase::decodeStored(const std::optional<QString> &items, const std::optional<QString> &queue)
{
    auto &store = PreferenceStore::instance();
    // Decodes one stored text; one that cannot be decoded is copied where no later save of
    // this list can overwrite it, and the load fails.
    auto read = [&](const QString &key, const std::optional<QString> &text, std::optional<QString> &seen,
                    const auto &use) {
        if (!text)
            return;
        try {
            use(platform::parseJson(*text));
            seen = text;
        } catch (...) {
            // Taken as seen, so that the next change replaces it as before rather than
            // failing on it again; the copy below keeps it.
            seen = text;
            _unreadableKey = key + QStringLiteral("_unreadable");
            try {
                store.setString(_unreadableKey, *text);
            } catch (const std::exception &e) {
                // A store that cannot be written still leaves the text where it was.
                qCWarning(lcNews).noquote()
                    << "[SyncedList]" << _fileName << "unreadable text not copied:" << platform::errorText(e);
            }
            throw;
        }
    };
    read(_localKey, items, _storedItems, [&](const Json &decoded) {
        setItemsFromJson(decoded);
        rekey();
    });
    read(_localKey + QStringLiteral("_queue"), queue, _storedQueue, [&](const Json &log) {
        if (!log.is_array())
            throw platform::TypeError(QStringLiteral("The stored change log of %1 is not a list.").arg(_fileName));
        std::vector<Json> pending;
        for (const Json &entry : log) {
            if (!entry.is_object())
                throw platform::TypeError(
                    QStringLiteral("The stored change log of %1 holds a change that is not an object.").arg(_fileName));
            pending.push_back(entry);
        }
        _pending = std::move(pending);
    });
}

QCoro::Task<> SyncedListBase::load()
{
    auto &store = PreferenceStore::instance();
    std::optional<QString> items, queue;
    // One snapshot, so that the items and the log always belong together.
    store.readTransaction([&] {
        items = store.getString(_localKey);
        queue = store.getString(_localKey + QStringLiteral("_queue"));
    });
    decodeStored(items, queue);
    Q_EMIT changed();
    co_return;
}

bool SyncedListBase::adoptStored()
{
    auto &store = PreferenceStore::instance();
    std::optional<QString> items = store.getString(_localKey);
    std::optional<QString> queue = store.getString(_localKey + QStringLiteral("_queue"));
    // A key that was never written (or is unchanged) leaves what this copy holds.
    const bool itemsChanged = items && items != _storedItems;
    if (!itemsChanged)
        items.reset();
    if (!queue || queue == _storedQueue)
        queue.reset();
    if (!itemsChanged && !queue)
        return false;
    const std::string before = itemsChanged ? encodeItems().dump() : std::string();
    decodeStored(items, queue);
    return itemsChanged && encodeItems().dump() != before;
}

bool SyncedListBase::reloadIfChanged()
{
    bool changedItems = false;
    PreferenceStore::instance().readTransaction([&] { changedItems = adoptStored(); });
    if (changedItems)
        Q_EMIT changed();
    return changedItems;
}

bool SyncedListBase::storedTransaction(const std::function<void()> &work)
{
    bool adopted = false;
    bool copied = false;
    auto restore = [&] {
        restoreEntries();
        _pending = std::move(_pendingCopy);
        _storedItems = _storedItemsCopy;
        _storedQueue = _storedQueueCopy;
        copied = false;
    };
    try {
        PreferenceStore::instance().writeTransaction([&] {
            adopted = adoptStored();
            keepEntries();
            _pendingCopy = _pending;
            _storedItemsCopy = _storedItems;
            _storedQueueCopy = _storedQueue;
            copied = true;
            work();
        });
    } catch (...) {
        // The store rolled back (in work() or at the commit): what this copy holds must be
        // what is stored, which is the state just adopted.
        if (copied)
            restore();
        if (adopted)
            Q_EMIT changed();
        throw;
    }
    _pendingCopy.clear();
    return adopted;
}

void SyncedListBase::changeNow(const std::function<std::vector<Json>()> &make)
{
    storedTransaction([&] {
        const std::vector<Json> changes = make();
        applyAllToEntries(changes);
        for (const Json &c : changes)
            _pending.push_back(c);
        save();
    });
    rekey();
    Q_EMIT changed();
    sync(); // runs on by itself; a change never waits for the pod
}

std::optional<int> SyncedListBase::changePosition(const Json &change)
{
    const auto it = change.find("at");
    if (it == change.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number_integer())
        throw platform::TypeError(QStringLiteral("A change's position must be a whole number."));
    const auto at = it->get<long long>();
    if (at < 0)
        throw platform::RangeError(QStringLiteral("Invalid position %1: must not be negative.").arg(at));
    return int(std::min<long long>(at, std::numeric_limits<int>::max()));
}

QCoro::Task<> SyncedListBase::change(Json change)
{
    changeNow([&] { return std::vector<Json>{std::move(change)}; });
    co_return;
}

void SyncedListBase::save()
{
    auto &store = PreferenceStore::instance();
    const QString items = platform::compactJson(encodeItems());
    Json log = Json::array();
    for (const Json &entry : _pending)
        log.push_back(entry);
    const QString queue = platform::compactJson(log);
    // The list and its log change together or not at all.
    store.writeTransaction([&] {
        store.setString(_localKey, items);
        store.setString(_localKey + QStringLiteral("_queue"), queue);
    });
    _storedItems = items;
    _storedQueue = queue;
}

QCoro::Task<> SyncedListBase::syncPass()
{
    try {
        co_await syncOnce();
        _lastSyncError.reset();
    } catch (const std::exception &e) {
        _lastSyncError = platform::errorText(e);
        qCDebug(lcNews).noquote() << "[SyncedList]"
                                  << _fileName + QStringLiteral(" not synced, kept for next time: ") + *_lastSyncError;
    }
}

} // namespace tidings

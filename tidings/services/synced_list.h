// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/shared_run.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace tidings {

// What every synced list shares whatever its item type: the change signal, the session
// test and pod document access (replaceable so lists run without a pod), and the sync run.
class SyncedListBase : public QObject {
    Q_OBJECT
public:
    using Json = platform::Json;
    using IsLoggedIn = std::function<QCoro::Task<bool>()>;
    using ReadDocument = std::function<QCoro::Task<std::optional<Json>>(const QString &fileName)>;
    using WriteDocument = std::function<QCoro::Task<>(const QString &fileName, const Json &value)>;

    const QString &fileName() const { return _fileName; }
    const QString &localKey() const { return _localKey; }
    const std::optional<int> &keep() const { return _keep; }
    // The changes not yet confirmed on the pod, oldest first.
    const std::vector<Json> &pending() const { return _pending; }
    bool containsKey(const QString &key) const { return _keys.contains(key); }
    int size() const { return int(_keys.size()); }

    // Reads the stored items and pending log. A stored text that cannot be decoded fails
    // the load; it is copied aside under its key + "_unreadable" first (unreadableKey()),
    // so that no later save can make it disappear.
    QCoro::Task<> load();
    // Where the last undecodable stored text was copied, or empty.
    const QString &unreadableKey() const { return _unreadableKey; }
    // Reads the stored state again when another copy of the program changed it, and
    // notifies when the items changed. Gives whether they did.
    bool reloadIfChanged();
    // Starts a sync or joins the one in flight; never fails.
    QCoro::Task<> sync() { return _syncRun.run(); }
    bool syncing() const { return _syncRun.running(); }
    // Why the last sync pass failed, or nothing when it succeeded (or never ran).
    const std::optional<QString> &lastSyncError() const { return _lastSyncError; }

    IsLoggedIn isLoggedIn;
    ReadDocument readDocument;
    WriteDocument writeDocument;

    // Where new lists get their pod access from; the pod layer installs the real ones.
    static IsLoggedIn &defaultIsLoggedIn();
    static ReadDocument &defaultReadDocument();
    static WriteDocument &defaultWriteDocument();

Q_SIGNALS:
    void changed();

protected:
    SyncedListBase(QString fileName, QString localKey, std::optional<int> keep);

    // Typed work the template does for the shared algorithms.
    virtual void setItemsFromJson(const Json &array) = 0;
    virtual Json encodeItems() const = 0;
    virtual void rekey() = 0;
    virtual void applyAllToEntries(const std::vector<Json> &changes) = 0;
    virtual QCoro::Task<> syncOnce() = 0;
    virtual void keepEntries() = 0;
    virtual void restoreEntries() = 0;

    // Applies the changes `make` gives and appends them to the log, in one store transaction
    // that first adopts what another copy of the program stored meanwhile; `make` runs
    // after that, so it sees the latest list. Notifies and starts a sync afterwards. On any
    // failure nothing is stored and the list stays as it was.
    void changeNow(const std::function<std::vector<Json>()> &make);
    QCoro::Task<> change(Json change);
    // Runs `work` inside one store transaction after adopting the stored state, restoring
    // the list if it fails. Gives whether adopting changed the items.
    bool storedTransaction(const std::function<void()> &work);
    // Takes the stored items and log when their texts differ from the last ones seen.
    // Gives whether the items changed.
    bool adoptStored();
    void save();
    static std::optional<int> changePosition(const Json &change);

    QString _fileName;
    QString _localKey;
    std::optional<int> _keep;
    QSet<QString> _keys;
    std::vector<Json> _pending;

private:
    QCoro::Task<> syncPass();
    void decodeStored(const std::optional<QString> &items, const std::optional<QString> &queue);
    // The texts last read from or written to the store: another copy's write shows as a
    // difference.
    std::optional<QString> _storedItems;
    std::optional<QString> _storedQueue;
    std::vector<Json> _pendingCopy;
    std::optional<QString> _storedItemsCopy;
    std::optional<QString> _storedQueueCopy;
    QString _unreadableKey;
    platform::SharedRun _syncRun;
    std::optional<QString> _lastSyncError;
};

// An ordered list of items of one type with text identity keys, kept on the device at once
// on every change and merged with one pod document when a session exists. Each change is
// applied locally, logged, and replayed on the pod's copy at the next sync, so offline
// edits survive restarts and devices converge on the pod's copy.
template<typename T>
class SyncedList : public SyncedListBase {
public:
    using FromJson = std::function<T(const Json &)>;
    using ToJson = std::function<Json(const T &)>;
    using KeyOf = std::function<QString(const T &)>;

    SyncedList(QString fileName, FromJson fromJson, QString localKey, KeyOf keyOf, ToJson toJson,
               std::vector<T> initial = {}, std::optional<int> keep = std::nullopt)
        : SyncedListBase(std::move(fileName), std::move(localKey), keep)
        , _fromJson(std::move(fromJson))
        , _keyOf(std::move(keyOf))
        , _toJson(std::move(toJson))
        , _entries(std::move(initial))
    {
        rekey();
    }

    // A copy of the items in list order.
    std::vector<T> items() const { return _entries; }

    QCoro::Task<> add(const T &item, std::optional<int> at = std::nullopt)
    {
        Json c = Json::object();
        c["add"] = _toJson(item);
        c["at"] = at ? Json(*at) : Json(nullptr);
        return change(std::move(c));
    }

    // Adds, at the end and as one stored change, the items whose key is not listed yet
    // (the first of equal keys wins). Completes with how many were added.
    QCoro::Task<int> addMissing(std::vector<T> items)
    {
        int added = 0;
        changeNow([&] {
            std::vector<Json> changes;
            QSet<QString> seen = _keys;
            for (const T &item : items) {
                const QString key = _keyOf(item);
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                Json c = Json::object();
                c["add"] = _toJson(item);
                c["at"] = nullptr;
                changes.push_back(std::move(c));
            }
            added = int(changes.size());
            return changes;
        });
        co_return added;
    }

    // Completes with the position the item had, or -1. The remove is logged either way.
    QCoro::Task<int> removeKey(QString key)
    {
        int position = -1;
        changeNow([&] {
            for (size_t i = 0; i < _entries.size(); ++i)
                if (_keyOf(_entries[i]) == key) {
                    position = int(i);
                    break;
                }
            Json c = Json::object();
            c["remove"] = platform::toStd(key);
            return std::vector<Json>{std::move(c)};
        });
        co_return position;
    }

    // Applies one logged change to a list. A negative position is refused before the list
    // is touched.
    void apply(std::vector<T> &list, const Json &c) const
    {
        if (auto it = c.find("remove"); it != c.end() && it->is_string()) {
            const QString key = platform::fromStd(it->template get<std::string>());
            std::erase_if(list, [&](const T &item) { return _keyOf(item) == key; });
        } else {
            const auto at = changePosition(c);
            const auto addIt = c.find("add");
            T item = _fromJson(addIt == c.end() ? Json() : *addIt);
            const QString key = _keyOf(item);
            std::erase_if(list, [&](const T &e) { return _keyOf(e) == key; });
            const auto pos = at ? std::min<size_t>(size_t(*at), list.size()) : list.size();
            list.insert(list.begin() + qsizetype(pos), std::move(item));
        }
        if (_keep)
            while (list.size() > size_t(*_keep))
                list.erase(list.begin());
    }

    // Applies many changes at once: a set of keys spares the scan of the whole list for
    // every added item that is not there yet, so a batch costs time in proportion to its size.
    void applyAll(std::vector<T> &list, const std::vector<Json> &changes) const
    {
        if (changes.size() < 8) {
            for (const Json &c : changes)
                apply(list, c);
            return;
        }
        QHash<QString, int> count;
        count.reserve(qsizetype(list.size() + changes.size()));
        for (const T &item : list)
            ++count[_keyOf(item)];
        for (const Json &c : changes) {
            if (auto it = c.find("remove"); it != c.end() && it->is_string()) {
                const QString key = platform::fromStd(it->template get<std::string>());
                if (count.remove(key))
                    std::erase_if(list, [&](const T &item) { return _keyOf(item) == key; });
            } else {
                const auto at = changePosition(c);
                const auto addIt = c.find("add");
                T item = _fromJson(addIt == c.end() ? Json() : *addIt);
                const QString key = _keyOf(item);
                if (count.contains(key))
                    std::erase_if(list, [&](const T &e) { return _keyOf(e) == key; });
                count[key] = 1;
                const auto pos = at ? std::min<size_t>(size_t(*at), list.size()) : list.size();
                list.insert(list.begin() + qsizetype(pos), std::move(item));
            }
            if (_keep && list.size() > size_t(*_keep)) {
                const size_t drop = list.size() - size_t(*_keep);
                for (size_t i = 0; i < drop; ++i) {
                    const QString key = _keyOf(list[i]);
                    if (--count[key] <= 0)
                        count.remove(key);
                }
                list.erase(list.begin(), list.begin() + qsizetype(drop));
            }
        }
    }

    Json encode(const std::vector<T> &list) const
    {
        Json array = Json::array();
        for (const T &item : list)
            array.push_back(_toJson(item));
        return array;
    }

protected:
    void setItemsFromJson(const Json &array) override
    {
        if (!array.is_array())
            throw platform::TypeError(QStringLiteral("Expected a JSON array."));
        std::vector<T> items;
        items.reserve(array.size());
        for (const Json &element : array)
            items.push_back(_fromJson(element));
        _entries = std::move(items);
    }
    Json encodeItems() const override { return encode(_entries); }
    void rekey() override
    {
        _keys.clear();
        _keys.reserve(qsizetype(_entries.size()));
        for (const T &item : _entries)
            _keys.insert(_keyOf(item));
    }

    void applyAllToEntries(const std::vector<Json> &changes) override { applyAll(_entries, changes); }
    void keepEntries() override { _entriesCopy = _entries; }
    void restoreEntries() override
    {
        _entries = std::move(_entriesCopy);
        _entriesCopy.clear();
        rekey();
    }

    QCoro::Task<> syncOnce() override
    {
        if (!(co_await isLoggedIn()))
            co_return;
        const std::vector<Json> toSend = _pending;
        const std::optional<Json> document = co_await readDocument(_fileName);

        std::vector<T> merged;
        if (!document) {
            merged = _entries;
        } else {
            if (!document->is_array())
                throw platform::TypeError(QStringLiteral("The pod's copy of %1 is not a list.").arg(_fileName));
            for (const Json &element : *document)
                merged.push_back(_fromJson(element));
        }
        applyAll(merged, toSend);

        const std::string mergedText = encode(merged).dump();
        if (!document || document->dump() != mergedText)
            co_await writeDocument(_fileName, Json::parse(mergedText));

        // Another copy of the program may have changed the list meanwhile: the stored state
        // is adopted first, then what this pass sent is dropped from the front of the log
        // (as far as it is still there) and the rest is replayed on the merged list.
        const std::string before = encode(_entries).dump();
        storedTransaction([&] {
            size_t done = 0;
            while (done < toSend.size() && done < _pending.size() && _pending[done] == toSend[done])
                ++done;
            _pending.erase(_pending.begin(), _pending.begin() + qsizetype(done));
            std::vector<T> next = merged;
            applyAll(next, _pending);
            _entries = std::move(next);
            save();
        });
        rekey();
        if (encode(_entries).dump() != before)
            Q_EMIT changed();
    }

private:
    FromJson _fromJson;
    KeyOf _keyOf;
    ToJson _toJson;
    std::vector<T> _entries;
    std::vector<T> _entriesCopy;
};

} // namespace tidings

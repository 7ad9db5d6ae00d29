#pragma once

#include "platform/errors.h"
#include "platform/json.h"
#include "platform/shared_run.h"

#include <QCoroTask>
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
    // the load; it is copied aside under localKey + "_unreadable" first, so that no later
    // save can make it disappear.
    QCoro::Task<> load();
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
    virtual void applyToEntries(const Json &change) = 0;
    virtual QCoro::Task<> syncOnce() = 0;

    QCoro::Task<> change(Json change);
    void save();
    static std::optional<int> changePosition(const Json &change);

    QString _fileName;
    QString _localKey;
    std::optional<int> _keep;
    QSet<QString> _keys;
    std::vector<Json> _pending;

private:
    QCoro::Task<> syncPass();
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
        , _fromJson(std::move(fromJson)), _keyOf(std::move(keyOf)), _toJson(std::move(toJson))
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

    // Completes with the position the item had, or -1. The remove is logged either way.
    QCoro::Task<int> removeKey(QString key)
    {
        int position = -1;
        for (size_t i = 0; i < _entries.size(); ++i)
            if (_keyOf(_entries[i]) == key) {
                position = int(i);
                break;
            }
        Json c = Json::object();
        c["remove"] = platform::toStd(key);
        co_await change(std::move(c));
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

    void applyToEntries(const Json &c) override { apply(_entries, c); }

    QCoro::Task<> syncOnce() override
    {
        if (!(co_await isLoggedIn()))
            co_return;
        const size_t sent = _pending.size();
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
        for (const Json &c : toSend)
            apply(merged, c);

        const std::string mergedText = encode(merged).dump();
        if (!document || document->dump() != mergedText)
            co_await writeDocument(_fileName, Json::parse(mergedText));

        _pending.erase(_pending.begin(), _pending.begin() + qsizetype(std::min(sent, _pending.size())));
        std::vector<T> next = std::move(merged);
        for (const Json &c : _pending)
            apply(next, c);
        const bool differs = encode(next).dump() != encode(_entries).dump();
        _entries = std::move(next);
        rekey();
        save();
        if (differs)
            Q_EMIT changed();
    }

private:
    FromJson _fromJson;
    KeyOf _keyOf;
    ToJson _toJson;
    std::vector<T> _entries;
};

} // namespace tidings

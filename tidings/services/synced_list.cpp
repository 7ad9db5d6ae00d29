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
{
}

QCoro::Task<> SyncedListBase::load()
{
    auto &store = PreferenceStore::instance();
    // Decodes one stored text; one that cannot be decoded is copied where no later save of
    // this list can overwrite it, and the load fails.
    auto read = [&](const QString &key, const auto &use) {
        const auto text = store.getString(key);
        if (!text)
            return;
        try {
            use(platform::parseJson(*text));
        } catch (...) {
            store.setString(key + QStringLiteral("_unreadable"), *text);
            throw;
        }
    };
    read(_localKey, [&](const Json &items) {
        setItemsFromJson(items);
        rekey();
    });
    read(_localKey + QStringLiteral("_queue"), [&](const Json &log) {
        if (!log.is_array())
            throw platform::TypeError(QStringLiteral("The stored change log of %1 is not a list.").arg(_fileName));
        std::vector<Json> pending;
        for (const Json &entry : log) {
            if (!entry.is_object())
                throw platform::TypeError(QStringLiteral("The stored change log of %1 holds a change that is not an object.").arg(_fileName));
            pending.push_back(entry);
        }
        _pending = std::move(pending);
    });
    Q_EMIT changed();
    co_return;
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
    applyToEntries(change);
    _pending.push_back(std::move(change));
    rekey();
    Q_EMIT changed();
    save();
    sync(); // runs on by itself; a change never waits for the pod
    co_return;
}

void SyncedListBase::save()
{
    auto &store = PreferenceStore::instance();
    store.setString(_localKey, platform::compactJson(encodeItems()));
    Json log = Json::array();
    for (const Json &entry : _pending)
        log.push_back(entry);
    store.setString(_localKey + QStringLiteral("_queue"), platform::compactJson(log));
}

QCoro::Task<> SyncedListBase::syncPass()
{
    try {
        co_await syncOnce();
        _lastSyncError.reset();
    } catch (const std::exception &e) {
        _lastSyncError = platform::errorText(e);
        qCDebug(lcNews).noquote() << "[SyncedList]" << _fileName + QStringLiteral(" not synced, kept for next time: ")
                                            + *_lastSyncError;
    }
}

} // namespace tidings

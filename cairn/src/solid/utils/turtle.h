// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Turtle in and out of nested maps, on serd.
namespace cairn {

// A small insertion-ordered map: Turtle documents are written in the order their
// triples were added, and read back in document order.
template<typename V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;
    V &operator[](const QString &key)
    {
        for (auto &entry : _entries)
            if (entry.first == key)
                return entry.second;
        _entries.emplace_back(key, V{});
        return _entries.back().second;
    }
    const V *find(const QString &key) const
    {
        for (const auto &entry : _entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    bool contains(const QString &key) const { return find(key) != nullptr; }
    bool remove(const QString &key)
    {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->first == key) {
                _entries.erase(it);
                return true;
            }
        return false;
    }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const OrderedMap &other) const = default;

private:
    std::vector<Entry> _entries;
};

// An object of a triple: an IRI or a text literal (written typed xsd:string).
struct TurtleObject {
    QString value;
    bool isIri = false;
    static TurtleObject iri(const QString &v) { return {v, true}; }
    static TurtleObject literal(const QString &v) { return {v, false}; }
    bool operator==(const TurtleObject &other) const = default;
};

// subject IRI -> predicate IRI -> objects (one or more).
using TripleMap = OrderedMap<OrderedMap<std::vector<TurtleObject>>>;
// prefix -> namespace IRI, in the order the prefixes are declared.
using NamespaceBindings = std::vector<std::pair<QString, QString>>;
// subject -> predicate -> texts of the objects in document order: one entry when the
// predicate has one object. IRIs are absolute after prefix expansion (relative IRIs stay
// as written); literals are their bare text, without datatype or language.
using ParsedTripleMap = OrderedMap<OrderedMap<QStringList>>;

// Fails with "Duplicated triples ..." when a predicate lists the same object twice.
QString tripleMapToTurtle(const TripleMap &triples, const NamespaceBindings &bindings);

// Never fails: a document that does not parse gives an empty map.
ParsedTripleMap turtleToTripleMap(const QString &turtle);

// subject -> predicate -> the distinct object texts, in document order. For the readers
// of inherited key and group files, which want every object of a predicate at once.
ParsedTripleMap parseTTLMap(const QString &turtle);

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/turtle.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"

#include <serd/serd.h>

#include <memory>
#include <string>

namespace cairn {

namespace {

// Converts between Turtle text and nested subject → predicate → objects maps with the serd C
// library. Writing first rejects a predicate that lists the same object twice, adds prefixes for
// the standard vocabularies the triples use, then streams every triple through a serd writer whose
// sink appends to a std::string. Reading runs a strict serd reader whose base, prefix and
// statement callbacks share one ReadState, so the @base and @prefix declarations seen so far
// expand the nodes of later statements. Parse errors are silenced and a failed read gives an empty
// map; parseTTLMap then drops repeated object texts per predicate.
const uint8_t *u8(const std::string &s) { return reinterpret_cast<const uint8_t *>(s.c_str()); }
// Decodes exactly n_bytes of UTF-8 from the node's buffer, without relying on a terminating NUL.
QString text(const SerdNode *node)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(node->buf), node->n_bytes);
}
// Chunks from serd_env_expand point into other buffers, such as the rest of a CURIE, so only len
// bytes may be read.
QString text(const SerdChunk &chunk) { return QString::fromUtf8(reinterpret_cast<const char *>(chunk.buf), chunk.len); }

// serd's output sink: `stream` is the std::string handed to serd_writer_new, and returning len
// tells serd that every byte was taken.
size_t appendTo(const void *buf, size_t len, void *stream)
{
    static_cast<std::string *>(stream)->append(static_cast<const char *>(buf), len);
    return len;
}

// Formats the object values for the duplicate error, e.g. two objects "x" give "[x, x]".
QString printed(const std::vector<TurtleObject> &objects)
{
    QStringList texts;
    for (const auto &o : objects)
        texts << o.value;
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The standard vocabularies get a prefix of their own when the triples use them.
NamespaceBindings withStandardPrefixes(const TripleMap &triples, NamespaceBindings bindings)
{
    // Checked in this order, so any prefixes added come after the caller's own bindings, in this
    // order.
    const std::pair<const char *, QString> standard[] = {
        {"rdf", ns::rdf}, {"rdfs", ns::rdfs}, {"xsd", ns::xsd}, {"owl", ns::owl}, {"foaf", ns::foaf}};
    // A standard prefix counts as bound when either its name or its IRI is already taken, so a
    // caller's own name for the rdf namespace, or its "rdf" for another IRI, keeps the standard
    // one out.
    auto bound = [&](const QString &prefix, const QString &iri) {
        for (const auto &[p, i] : bindings)
            if (p == prefix || i == iri)
                return true;
        return false;
    };
    // Any literal counts as a use of xsd, because every literal is written with the datatype
    // xsd:string.
    auto used = [&](const QString &iri) {
        for (const auto &[subject, predicates] : triples) {
            if (subject.startsWith(iri))
                return true;
            for (const auto &[predicate, objects] : predicates) {
                // rdf:type is written "a" and needs no prefix.
                if (predicate.startsWith(iri) && predicate != ns::rdfType)
                    return true;
                for (const auto &o : objects)
                    if ((o.isIri && o.value.startsWith(iri)) || (!o.isIri && iri == ns::xsd))
                        return true;
            }
        }
        return false;
    };
    // E.g. with no bindings and a single triple <s> foaf:name "Ann", this adds xsd and then foaf,
    // but not rdf.
    for (const auto &[prefix, iri] : standard)
        if (!bound(QLatin1String(prefix), iri) && used(iri))
            bindings.emplace_back(QLatin1String(prefix), iri);
    return bindings;
}

// Shared by all three reader callbacks through serd's handle; `env` is owned by turtleToTripleMap
// and lives as long as the reader.
struct ReadState {
    SerdEnv *env = nullptr;
    ParsedTripleMap result;
};

// Produces the string stored in the map for a subject, predicate or object.
QString expand(const ReadState &state, const SerdNode *node)
{
    switch (node->type) {
    case SERD_CURIE: {
        SerdChunk prefix{}, suffix{};
        // A declared prefix: the namespace chunk followed by the local-name chunk.
        if (serd_env_expand(state.env, node, &prefix, &suffix) == SERD_SUCCESS)
            return text(prefix) + text(suffix);
        const QString name = text(node);
        // An unbound empty prefix stands for the base, or for nothing without one; any
        // other undeclared prefix stays as written.
        if (name.startsWith(QLatin1Char(':'))) {
            const SerdNode *base = serd_env_get_base_uri(state.env, nullptr);
            return (base && base->buf ? text(base) : QString()) + name.mid(1);
        }
        return name;
    }
    case SERD_BLANK:
        // The "_:" marker keeps a blank node label apart from an IRI written with the same text.
        return QStringLiteral("_:") + text(node);
    default:
        // URIs stay as written, with no resolution against the base, and literals give only their
        // text, because the datatype and language nodes passed to onStatement are ignored.
        return text(node);
    }
}

// Recording the base in the environment is what lets expand() resolve ":name" against it later.
SerdStatus onBase(void *handle, const SerdNode *uri)
{
    return serd_env_set_base_uri(static_cast<ReadState *>(handle)->env, uri);
}

SerdStatus onPrefix(void *handle, const SerdNode *name, const SerdNode *uri)
{
    return serd_env_set_prefix(static_cast<ReadState *>(handle)->env, name, uri);
}

// The graph, datatype and language nodes are ignored. operator[] creates the subject and predicate
// entries on first sight, so the map keeps document order, and a repeated object is appended
// again.
SerdStatus onStatement(void *handle, SerdStatementFlags, const SerdNode *, const SerdNode *subject,
                       const SerdNode *predicate, const SerdNode *object, const SerdNode *, const SerdNode *)
{
    auto *state = static_cast<ReadState *>(handle);
    state->result[expand(*state, subject)][expand(*state, predicate)].append(expand(*state, object));
    return SERD_SUCCESS;
}

// Keeps serd from printing its messages; the failure still shows in the status
// serd_reader_read_string returns.
SerdStatus ignoreError(void *, const SerdError *) { return SERD_SUCCESS; }

} // namespace

// Every predicate is checked for duplicates before anything is written, so a failure leaves no
// partial output. Equality covers isIri as well, so the IRI "x" and the literal "x" are not
// duplicates.
QString tripleMapToTurtle(const TripleMap &triples, const NamespaceBindings &bindings)
{
    for (const auto &[subject, predicates] : triples)
        for (const auto &[predicate, objects] : predicates)
            for (size_t i = 0; i < objects.size(); ++i)
                for (size_t j = i + 1; j < objects.size(); ++j)
                    if (objects[i] == objects[j])
                        throw Exception(QStringLiteral("Duplicated triples \nsubject: ") + subject
                                        + QStringLiteral(",\npredicate: ") + predicate + QStringLiteral(",\nobjects: ")
                                        + printed(objects) + QLatin1Char('.'));

    std::string out;
    // Created without a base; the writer consults it to shorten IRIs to prefix:name form
    // (SERD_STYLE_CURIED).
    std::unique_ptr<SerdEnv, decltype(&serd_env_free)> env(serd_env_new(nullptr), &serd_env_free);
    std::unique_ptr<SerdWriter, decltype(&serd_writer_free)> writer(
        serd_writer_new(SERD_TURTLE, SerdStyle(SERD_STYLE_ABBREVIATED | SERD_STYLE_CURIED), env.get(), nullptr,
                        appendTo, &out),
        &serd_writer_free);

    // Prefixes go to the writer before any statement so that the declarations head the document.
    for (const auto &[prefix, iri] : withStandardPrefixes(triples, bindings)) {
        // Kept as named strings because the nodes from serd_node_from_string point into their
        // buffers instead of copying them.
        const std::string p = prefix.toStdString(), i = iri.toStdString();
        const SerdNode name = serd_node_from_string(SERD_LITERAL, u8(p));
        const SerdNode uri = serd_node_from_string(SERD_URI, u8(i));
        if (serd_writer_set_prefix(writer.get(), &name, &uri) != SERD_SUCCESS)
            throw Exception(QStringLiteral("Cannot bind the prefix \"%1\" to <%2>").arg(prefix, iri));
    }

    // One xsd:string datatype node serves every literal; its string has to outlive the whole loop.
    const std::string xsdString = QString(ns::xsd + QStringLiteral("string")).toStdString();
    const SerdNode datatype = serd_node_from_string(SERD_URI, u8(xsdString));
    for (const auto &[subject, predicates] : triples) {
        const std::string s = subject.toStdString();
        const SerdNode subjectNode = serd_node_from_string(SERD_URI, u8(s));
        for (const auto &[predicate, objects] : predicates) {
            const std::string p = predicate.toStdString();
            const SerdNode predicateNode = serd_node_from_string(SERD_URI, u8(p));
            for (const auto &object : objects) {
                // serd ends a text at its first NUL: refuse rather than write a shortened one.
                if (object.value.contains(QChar(0)))
                    throw Exception(
                        QStringLiteral("Cannot write a text containing U+0000 as an object of <%1>").arg(predicate));
                const std::string o = object.value.toStdString();
                // IRIs become URI nodes; anything else is written as a literal typed by
                // `datatype`.
                const SerdNode objectNode = serd_node_from_string(object.isIri ? SERD_URI : SERD_LITERAL, u8(o));
                if (serd_writer_write_statement(writer.get(), 0, nullptr, &subjectNode, &predicateNode, &objectNode,
                                                object.isIri ? nullptr : &datatype, nullptr)
                    != SERD_SUCCESS)
                    throw Exception(QStringLiteral("Cannot write the triple of <%1> <%2>").arg(subject, predicate));
            }
        }
    }
    // The abbreviated style keeps the last statement open until finish ends it.
    serd_writer_finish(writer.get());
    writer.reset();
    return QString::fromStdString(out);
}

// The environment has to exist before the reader is built, because the callbacks reach it through
// `state`.
ParsedTripleMap turtleToTripleMap(const QString &turtle)
{
    ReadState state;
    std::unique_ptr<SerdEnv, decltype(&serd_env_free)> env(serd_env_new(nullptr), &serd_env_free);
    state.env = env.get();
    std::unique_ptr<SerdReader, decltype(&serd_reader_free)> reader(
        serd_reader_new(SERD_TURTLE, &state, nullptr, onBase, onPrefix, onStatement, nullptr), &serd_reader_free);
    // Strict mode makes invalid input fail the read instead of being skipped over.
    serd_reader_set_strict(reader.get(), true);
    serd_reader_set_error_sink(reader.get(), ignoreError, nullptr);
    const std::string bytes = turtle.toStdString();
    // Any failure discards the triples read before the error as well.
    if (serd_reader_read_string(reader.get(), u8(bytes)) != SERD_SUCCESS)
        return {};
    return std::move(state.result);
}

// E.g. an object list "a", "b", "a" gives ["a", "b"]. Because only the text is kept, an IRI and a
// literal with the same text also collapse into one.
ParsedTripleMap parseTTLMap(const QString &turtle)
{
    ParsedTripleMap result;
    for (const auto &[subject, predicates] : turtleToTripleMap(turtle))
        for (const auto &[predicate, objects] : predicates) {
            // Created before the objects are added, so every predicate of the document gets an
            // entry.
            QStringList &distinct = result[subject][predicate];
            for (const QString &object : objects)
                if (!distinct.contains(object))
                    distinct << object;
        }
    return result;
}

} // namespace cairn

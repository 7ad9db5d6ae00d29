// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/key_files.h"
#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"

namespace cairn {

namespace {

// Builds and parses the Turtle of the enc-keys, ind-keys and public-key files through a triple map
// keyed by subject and then predicate. Writers put one literal per predicate under the solidTerms
// prefix, plus a title. Parsers require single values and throw on duplicates or on missing
// required ones. The enc-keys parser reads only the file's own subject; the ind-keys parser takes
// every subject that carries a sessionKey and files it under the URL its path maps to.
QString term(const char *name) { return ns::solidTerms + QLatin1String(name); }
QString title() { return ns::terms + QStringLiteral("title"); }
std::vector<TurtleObject> lit(const QString &text) { return {TurtleObject::literal(text)}; }

} // namespace

NamespaceBindings keyFileBindings()
{
    return {{QStringLiteral("solidTerms"), ns::solidTerms}, {QStringLiteral("terms"), ns::terms}};
}

QString encKeyFileTurtle(const QString &fileUrl, const EncKeyFile &keys)
{
    TripleMap triples;
    auto &file = triples[fileUrl];
    file[title()] = lit(QStringLiteral("Encryption keys"));
    file[term("encKey")] = lit(keys.verificationKey);
    file[term("iv")] = lit(keys.ivB64);
    file[term("prvKey")] = lit(keys.encPrvKey);
    // Salt and version are written only when present, so a version 1 file keeps neither triple.
    if (keys.saltB64)
        file[term("salt")] = lit(*keys.saltB64);
    if (keys.keyVersion)
        file[term("keyVersion")] = lit(QString::number(*keys.keyVersion));
    return tripleMapToTurtle(triples, keyFileBindings());
}

EncKeyFile parseEncKeyFile(const QString &fileUrl, const QString &turtle)
{
    const ParsedTripleMap triples = turtleToTripleMap(turtle);
    const auto *file = triples.find(fileUrl);
    const QString invalid = QStringLiteral("Invalid content in file: \"") + fileUrl + QLatin1Char('"');
    if (!file)
        throw Exception(invalid);
    // A missing required predicate throws, and a missing optional one gives nothing; more than one
    // value throws even for optional predicates.
    auto single = [&](const char *name, bool required) -> std::optional<QString> {
        const QStringList *values = file->find(term(name));
        if (!values)
            return required ? throw Exception(invalid) : std::optional<QString>();
        if (values->size() != 1)
            throw Exception(invalid);
        return values->first();
    };
    // Checked before single() reads encKey, so a duplicate gets its own message instead of the
    // generic invalid-content one.
    if (const QStringList *encKeys = file->find(term("encKey")); encKeys && encKeys->size() > 1)
        throw Exception(QStringLiteral("ERROR: Duplicated verification key"));
    EncKeyFile keys;
    keys.verificationKey = *single("encKey", true);
    keys.encPrvKey = *single("prvKey", true);
    keys.ivB64 = *single("iv", true);
    keys.saltB64 = single("salt", false);
    if (const auto version = single("keyVersion", false)) {
        bool ok = false;
        // Surrounding spaces are trimmed and base 10 is forced: " 2 " gives 2, while "2a" fails
        // with FormatError.
        const int v = version->trimmed().toInt(&ok, 10);
        if (!ok)
            throw platform::FormatError(QStringLiteral("Invalid key version \"%1\"").arg(*version));
        keys.keyVersion = v;
    }
    return keys;
}

QString indKeyFileTurtle(const QString &fileUrl, const IndKeyMap &records)
{
    TripleMap triples;
    // The file's own subject carries only the title; each record becomes a separate subject named
    // by its map key.
    triples[fileUrl][title()] = lit(QStringLiteral("Individual Encryption Keys"));
    // Only path, IV and the wrapped key are written, so an unwrapped key in record.key never
    // reaches the pod.
    for (const auto &[url, record] : records) {
        auto &entry = triples[url];
        entry[term("path")] = lit(record.resourcePath);
        entry[term("iv")] = lit(record.iv);
        entry[term("sessionKey")] = lit(record.encIndKey);
    }
    return tripleMapToTurtle(triples, keyFileBindings());
}

IndKeyMap parseIndKeyFile(const QString &turtle, const std::function<QString(const QString &)> &urlOfPath)
{
    IndKeyMap records;
    for (const auto &[subject, predicates] : turtleToTripleMap(turtle)) {
        const QStringList *sessionKey = predicates.find(term("sessionKey"));
        // Subjects without a sessionKey are skipped, such as the file's title subject.
        if (!sessionKey)
            continue;
        const QStringList none;
        const QStringList *iv = predicates.find(term("iv"));
        const QStringList *path = predicates.find(term("path"));
        auto duplicated = [&](const char *what) {
            return Exception(
                QStringLiteral("ERROR: Duplicated %1 for resource \"%2\"").arg(QLatin1String(what), subject));
        };
        if (sessionKey->size() > 1)
            throw duplicated("encryption key");
        if (iv && iv->size() > 1)
            throw duplicated("IV");
        if (path && path->size() > 1)
            throw duplicated("path");
        IndKeyRecord record;
        // A missing path or IV becomes an empty string instead of an error.
        record.resourcePath = path ? path->first() : QString();
        record.encIndKey = sessionKey->first();
        record.iv = iv ? iv->first() : QString();
        // Records whose paths map to the same URL share one entry, and the last one assigned wins.
        records[urlOfPath(record.resourcePath)] = record;
    }
    return records;
}

QString publicKeyFileTurtle(const QString &fileUrl, const QString &publicKeyPem)
{
    TripleMap triples;
    auto &file = triples[fileUrl];
    file[title()] = lit(QStringLiteral("Public key"));
    // The stored value is the bare PEM body, without its marker lines.
    file[term("pubKey")] = lit(stripPemMarkers(publicKeyPem));
    return tripleMapToTurtle(triples, keyFileBindings());
}

QString stripPemMarkers(const QString &pem)
{
    QStringList body;
    // Trimming also removes a trailing carriage return, so "-----BEGIN PUBLIC
    // KEY-----\r\nMIIB\r\nAQAB\r\n-----END PUBLIC KEY-----" gives "MIIBAQAB".
    for (const QString &line : pem.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("-----BEGIN "))
            || trimmed.startsWith(QStringLiteral("-----END ")))
            continue;
        body << trimmed;
    }
    return body.join(QString());
}

} // namespace cairn

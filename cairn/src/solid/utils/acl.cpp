// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/acl.h"

#include "cairn/src/solid/constants/namespaces.h"
#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/session_hooks.h"
#include "cairn/src/solid/utils/turtle.h"

#include <QUrl>

namespace cairn {

namespace {

// Public grants name this class through agentClass, and grants for any logged-in user name
// authenticatedAgent.
const QString publicAgent = QStringLiteral("http://xmlns.com/foaf/0.1/Agent");
const QString authenticatedAgent = QStringLiteral("http://www.w3.org/ns/auth/acl#AuthenticatedAgent");
const QString aclAuthorization = QStringLiteral("http://www.w3.org/ns/auth/acl#Authorization");
// A folder's ACL names the folder relative to itself.
const QString thisDir = QStringLiteral("./");

QString withoutFragment(const QString &webId)
{
    const qsizetype hash = webId.indexOf(QLatin1Char('#'));
    return (hash < 0 ? webId : webId.left(hash)) + QLatin1Char('#');
}

} // namespace

QString accessModeName(AccessMode mode)
{
    switch (mode) {
    case AccessMode::read:
        return QStringLiteral("Read");
    case AccessMode::write:
        return QStringLiteral("Write");
    case AccessMode::control:
        return QStringLiteral("Control");
    case AccessMode::append:
        return QStringLiteral("Append");
    }
    // This is reached only for a value outside the four enumerators.
    return {};
}

// Matching ignores case, e.g. "WRITE" gives write. An empty or unknown word throws.
AccessMode getAccessMode(const QString &text)
{
    const QString lower = text.toLower();
    for (AccessMode mode : {AccessMode::read, AccessMode::write, AccessMode::control, AccessMode::append})
        if (accessModeName(mode).toLower() == lower)
            return mode;
    throw Exception(QStringLiteral("Wrong access mode given\nMode: %1").arg(text));
}

// The owner and third parties are validated first. Grants are collected per agent, and each access
// mode that any agent holds becomes one Authorization node.
QString aclTurtleFor(const QString &resourceUrl, bool isFile, const AclGrants &grants, const QString &owner)
{
    if (owner.isEmpty())
        throw Exception(QStringLiteral("Invalid owner WebID: cannot be empty"));
    for (const auto &[webId, modes] : grants.thirdPartyAccess)
        if (webId == owner)
            throw Exception(QStringLiteral("Owner WebID cannot also be in third party access list"));

    // A file's ACL refers to it by bare name, e.g. ".../notes.ttl" gives "notes.ttl". A folder is
    // "./" and also gets acl:default so that its contents inherit the rules.
    const QString resource = isFile ? QUrl(resourceUrl).fileName() : thisDir;
    const QString agent = ns::acl + QStringLiteral("agent");
    const QString agentGroup = ns::acl + QStringLiteral("agentGroup");
    const QString agentClass = ns::acl + QStringLiteral("agentClass");

    // (agent, predicate, modes); a later grant to the same agent replaces an earlier one.
    struct Grant {
        QString agent;
        QString predicate;
        AccessModes modes;
    };
    std::vector<Grant> collected;
    // Deduplication is by agent IRI alone, whatever the predicate. A group IRI equal to a
    // third-party WebID therefore keeps only the group entry.
    auto grant = [&](const QString &who, const QString &predicate, const AccessModes &modes) {
        std::erase_if(collected, [&](const Grant &g) { return g.agent == who; });
        collected.push_back({who, predicate, modes});
    };
    // The owner goes first, then third parties, groups, public and authenticated agents. This
    // order fixes the order of agents inside each predicate.
    grant(owner, agent, grants.ownerAccess);
    for (const auto &[webId, modes] : grants.thirdPartyAccess)
        grant(webId, agent, modes);
    for (const auto &[group, modes] : grants.groupAccess)
        grant(group, agentGroup, modes);
    if (!grants.publicAccess.empty())
        grant(publicAgent, agentClass, grants.publicAccess);
    if (!grants.authUserAccess.empty())
        grant(authenticatedAgent, agentClass, grants.authUserAccess);

    TripleMap triples;
    // A mode is written only when some agent holds it. With the default grants, the owner's read,
    // write and control produce "#Read", "#Write" and "#Control", with no "#Append".
    for (AccessMode mode : {AccessMode::read, AccessMode::write, AccessMode::control, AccessMode::append}) {
        // predicate -> agents granted this mode, predicates in the order first met.
        OrderedMap<std::vector<TurtleObject>> byPredicate;
        for (const Grant &g : collected)
            if (g.modes.count(mode))
                byPredicate[g.predicate].push_back(TurtleObject::iri(g.agent));
        if (byPredicate.empty())
            continue;
        // The subject "#Read" and its siblings are relative to the ACL document itself.
        auto &authorisation = triples[QStringLiteral("#") + accessModeName(mode)];
        authorisation[ns::rdfType] = {TurtleObject::iri(aclAuthorization)};
        authorisation[ns::acl + QStringLiteral("accessTo")] = {TurtleObject::iri(resource)};
        if (!isFile)
            authorisation[ns::acl + QStringLiteral("default")] = {TurtleObject::iri(resource)};
        for (const auto &[predicate, agents] : byPredicate)
            authorisation[predicate] = agents;
        authorisation[ns::acl + QStringLiteral("mode")] = {TurtleObject::iri(ns::acl + accessModeName(mode))};
    }

    // These are prefixes offered to the serializer: the empty prefix for local names, acl, c0 for
    // the owner's document, and c1 onward for each third party's document, in list order. Groups
    // get none.
    NamespaceBindings bindings{{QString(), QStringLiteral("#")}, {QStringLiteral("acl"), ns::acl}};
    bindings.emplace_back(QStringLiteral("c0"), withoutFragment(owner));
    int n = 1;
    for (const auto &[webId, modes] : grants.thirdPartyAccess)
        bindings.emplace_back(QStringLiteral("c%1").arg(n++), withoutFragment(webId));
    return tripleMapToTurtle(triples, bindings);
}

// externalWebId, when non-empty, is taken as the owner. Otherwise the session's WebID is used, and
// its absence throws before any turtle is built.
QCoro::Task<QString> genAclTurtle(QString resourceUrl, bool isFile, AclGrants grants)
{
    QString owner = grants.externalWebId;
    if (owner.isEmpty()) {
        const std::optional<QString> webId = co_await sessionWebId();
        if (!webId)
            throw Exception(QStringLiteral("Not logged in: cannot perform permission operation"));
        owner = *webId;
    }
    co_return aclTurtleFor(resourceUrl, isFile, grants, owner);
}

QCoro::Task<QString> genAclTurtle(QString resourceUrl, bool isFile)
{
    // Made here rather than as a default argument: GCC 12 cannot carry the grant sets'
    // initializer lists across the caller's co_await.
    AclGrants ownerOnly;
    co_return co_await genAclTurtle(std::move(resourceUrl), isFile, std::move(ownerOnly));
}

// Only a title literal and an rdf:type are written, on `url` as subject, with just the "terms"
// prefix bound.
QString genPermLogTTLStr(const QString &url)
{
    TripleMap triples;
    auto &log = triples[url];
    log[ns::terms + QStringLiteral("title")] = {TurtleObject::literal(QStringLiteral("Permissions Log"))};
    log[ns::rdfType] = {TurtleObject::iri(ns::foaf + QStringLiteral("PersonalProfileDocument"))};
    return tripleMapToTurtle(triples, {{QStringLiteral("terms"), ns::terms}});
}

} // namespace cairn

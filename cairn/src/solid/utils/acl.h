// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>
#include <set>

// Web Access Control documents for the resources the app writes.
namespace cairn {

enum class AccessMode { read, write, control, append };

QString accessModeName(AccessMode mode); // "Read", "Write", ...
// "read", "write", "control" or "append" in any case; anything else fails.
AccessMode getAccessMode(const QString &text);

using AccessModes = std::set<AccessMode>;

struct AclGrants {
    AccessModes ownerAccess{AccessMode::read, AccessMode::write, AccessMode::control};
    AccessModes publicAccess;
    AccessModes authUserAccess;
    // group or WebID -> modes, in the order given.
    std::vector<std::pair<QString, AccessModes>> groupAccess;
    std::vector<std::pair<QString, AccessModes>> thirdPartyAccess;
    QString externalWebId;
};

// The access-control document of `resourceUrl`; the owner is the logged-in user unless
// externalWebId names another. Fails before any request when no owner is known.
QCoro::Task<QString> genAclTurtle(QString resourceUrl, bool isFile, AclGrants grants);
// Owner-only read, write and control.
QCoro::Task<QString> genAclTurtle(QString resourceUrl, bool isFile = true);
// The same for a known owner, without asking the session.
QString aclTurtleFor(const QString &resourceUrl, bool isFile, const AclGrants &grants, const QString &ownerWebId);

// The permissions log document.
QString genPermLogTTLStr(const QString &url);

} // namespace cairn

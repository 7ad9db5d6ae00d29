// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The layout of the app's folder on the pod and the rules that turn paths (relative to
// the pod root, no leading slash) into resource URLs and back.
namespace cairn {

enum class PathType { relativeToData, relativeToApp, relativeToPod, absoluteUrl };

// The app's folder at the pod root. An empty name stands for the canonical form of the
// application's display name.
void setAppDirName(const QString &name);
QString appDirName();
// Display name trimmed, lower-cased, runs of white space turned into one "_".
QString canonicalName(const QString &displayName);

QString getDataDirPath();
QString getEncDirPath();
QString getSharedDirPath();
QString getEncKeyPath();
QString getIndKeyPath();
QString getPubKeyPath();
QString getPubIndKeyPath();
QString getAuthUserIndKeyPath();
QString getSharedKeyFilePath();
QString getPermLogFilePath();

// The default folders in creation order, and the default files of each folder.
QStringList generateDefaultFolders();
std::vector<std::pair<QString, QStringList>> generateDefaultFiles();

QString getResAclFile(const QString &path, bool isFile = true);

// Where the logged-in user's WebID comes from when a URL is built without one. The
// session code installs the real source; until then no WebID is known.
using WebIdSource = std::function<QCoro::Task<std::optional<QString>>()>;
void setWebIdSource(WebIdSource source);

// The URL of `path` below the pod root of `webId`; the path is joined unchanged.
QString fileUrlFor(const QString &path, const QString &webId);
QString dirUrlFor(const QString &path, const QString &webId);
// The same with the logged-in user's WebID when none is given.
QCoro::Task<QString> getFileUrl(const QString &path, std::optional<QString> webId = std::nullopt);
QCoro::Task<QString> getDirUrl(const QString &path, std::optional<QString> webId = std::nullopt);
QCoro::Task<QString> generateResourceUrlFromPath(PathType pathType, const QString &path,
                                                 std::optional<QString> webId = std::nullopt);
QString resourceUrlFor(PathType pathType, const QString &path, const QString &webId);

QString extractResourcePathFromUrl(const QString &url, bool isFile = true);
QString generateWebIdFromResourceUrl(const QString &url);
bool isFileProtected(const QString &url);

} // namespace cairn

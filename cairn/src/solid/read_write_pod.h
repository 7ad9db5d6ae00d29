// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/utils/pod_paths.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

// The two operations through which the app stores and fetches its files on the pod:
// encrypted with each file's own key on the way out, decrypted on the way in.
namespace cairn {

struct WritePodOptions {
    bool createAcl = true;
    bool encrypted = true;
    bool overwrite = false;
    PathType pathType = PathType::relativeToData;
};

QCoro::Task<> writePod(QString fileName, QString content, WritePodOptions options = {});
// The file's text, decrypted when it is an encrypted file. A missing file fails with
// ResourceNotExistException.
QCoro::Task<QString> readPod(QString fileName, PathType pathType = PathType::relativeToData);

// The key to encrypt the file at `url` with, made and recorded when it has none yet.
QCoro::Task<QByteArray> configureEncKey(QString url, std::optional<QString> inheritKeyFrom = std::nullopt);
// The key to decrypt the file at `url` with (that of `inheritKeyFrom` when given), or
// nothing.
QCoro::Task<std::optional<QByteArray>> retrieveEncKey(QString url,
                                                      std::optional<QString> inheritKeyFrom = std::nullopt);

} // namespace cairn

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/utils/turtle.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The Turtle of the key files enc-keys.ttl, ind-keys.ttl and public-key.ttl, and the
// checks applied when they are read back.
namespace cairn {

struct EncKeyFile {
    QString verificationKey;
    QString encPrvKey; // Base64 of the private key PEM encrypted with the master key (CBC)
    QString ivB64;
    std::optional<QString> saltB64;
    std::optional<int> keyVersion;
};

struct IndKeyRecord {
    QString resourcePath;
    QString encIndKey; // wrapped with the master key
    QString iv;        // Base64
    std::optional<QByteArray> key;
    bool operator==(const IndKeyRecord &) const = default;
};
using IndKeyMap = OrderedMap<IndKeyRecord>; // resource URL -> record

NamespaceBindings keyFileBindings();

QString encKeyFileTurtle(const QString &fileUrl, const EncKeyFile &keys);
// Fails with the messages the key prompt and the logs show for a damaged file.
EncKeyFile parseEncKeyFile(const QString &fileUrl, const QString &turtle);

QString indKeyFileTurtle(const QString &fileUrl, const IndKeyMap &records);
// Records are entered under urlOfPath(path), not under the subject text.
IndKeyMap parseIndKeyFile(const QString &turtle, const std::function<QString(const QString &)> &urlOfPath);

QString publicKeyFileTurtle(const QString &fileUrl, const QString &publicKeyPem);
// The PEM body without its begin and end lines, joined without line breaks.
QString stripPemMarkers(const QString &pem);

} // namespace cairn

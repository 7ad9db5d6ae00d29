// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// gzip members (RFC 1952) through zlib, for files the user keeps on the device.
namespace platform {

QByteArray gzipCompress(const QByteArray &data);

// Decompresses one gzip member. Damaged, truncated or trailing bytes fail with a
// FormatError whose message says what is wrong; so does output beyond `maxOutput`, which
// keeps a small crafted file from unpacking into gigabytes.
QByteArray gzipDecompress(const QByteArray &data, qsizetype maxOutput);

} // namespace platform

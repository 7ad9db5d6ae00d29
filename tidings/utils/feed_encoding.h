// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace tidings {

// The name of the encoding a feed's bytes are in, decided as XML decides it: a byte-order
// mark first, then the charset of the HTTP Content-Type, then the XML declaration, else
// "UTF-8". Names come back as written (or normalised for the few we treat alike).
QByteArray feedEncoding(QByteArrayView body, QByteArrayView contentType = {});

// The body as UTF-8, decoded from the encoding above. UTF-8 bodies come back untouched
// when valid; malformed sequences and unknown encoding names give U+FFFD, never a failure.
QByteArray feedBodyAsUtf8(QByteArray body, QByteArrayView contentType = {});

} // namespace tidings

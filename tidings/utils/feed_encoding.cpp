// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/feed_encoding.h"
#include "tidings/utils/logging.h"

#include <QString>
#include <QStringDecoder>

namespace tidings {

namespace {

bool startsWith(QByteArrayView body, QByteArrayView prefix)
{
    return body.size() >= prefix.size() && body.first(prefix.size()) == prefix;
}

bool isSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

QByteArray lower(QByteArrayView name) { return name.trimmed().toByteArray().toLower(); }

bool isUtf8(const QByteArray &name) { return name == "utf-8" || name == "utf8" || name == "unicode-1-1-utf-8"; }

// Labels that name a 16- or 32-bit encoding. Text we could read this far as ASCII cannot be
// in one of them, so such a label is a mistake of the server or the author.
bool isWide(const QByteArray &name)
{
    return name.startsWith("utf-16") || name.startsWith("utf-32") || name.startsWith("ucs-") || name == "unicode";
}

// What the web means by these labels: windows-1252, of which Latin-1 is a subset except
// for the printable characters 0x80-0x9F (curly quotes, dashes, the euro sign) that
// sites labelled ISO-8859-1 use all the time.
bool isLatin1Family(const QByteArray &name)
{
    static const char *const names[] = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",          "l1",
                                        "cp819",      "ibm819",    "us-ascii",   "ascii",           "windows-1252",
                                        "cp1252",     "x-cp1252",  "iso-ir-100", "iso_8859-1:1987", "csisolatin1"};
    for (const char *n : names)
        if (name == n)
            return true;
    return false;
}

QByteArray httpCharset(QByteArrayView contentType)
{
    // media-type *( ";" name "=" value ), the value possibly quoted.
    qsizetype i = contentType.indexOf(';');
    while (i >= 0) {
        const qsizetype next = contentType.indexOf(';', i + 1);
        const QByteArrayView param =
            contentType.sliced(i + 1, (next < 0 ? contentType.size() : next) - i - 1).trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq > 0 && param.first(eq).trimmed().compare("charset", Qt::CaseInsensitive) == 0) {
            QByteArrayView value = param.sliced(eq + 1).trimmed();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.sliced(1, value.size() - 2);
            return lower(value);
        }
        i = next;
    }
    return {};
}

// The encoding pseudo-attribute of an XML declaration at the start of the body.
QByteArray declaredEncoding(QByteArrayView body)
{
    qsizetype i = 0;
    while (i < body.size() && isSpaceByte(body[i]))
        ++i;
    if (!startsWith(body.sliced(i), "<?xml"))
        return {};
    const QByteArrayView head = body.sliced(i, std::min<qsizetype>(body.size() - i, 512));
    const qsizetype end = head.indexOf("?>");
    const QByteArrayView decl = end < 0 ? head : head.first(end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype j = at + 8;
    while (j < decl.size() && isSpaceByte(decl[j]))
        ++j;
    if (j >= decl.size() || decl[j] != '=')
        return {};
    ++j;
    while (j < decl.size() && isSpaceByte(decl[j]))
        ++j;
    if (j >= decl.size() || (decl[j] != '"' && decl[j] != '\''))
        return {};
    const char quote = decl[j];
    const qsizetype close = decl.indexOf(quote, j + 1);
    if (close < 0)
        return {};
    return lower(decl.sliced(j + 1, close - j - 1));
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return true;
    return false;
}

} // namespace

QByteArray feedEncoding(QByteArrayView body, QByteArrayView contentType)
{
    // A byte-order mark is the document's own statement about its bytes; nothing overrides it.
    if (startsWith(body, "\xEF\xBB\xBF"))
        return "UTF-8";
    if (startsWith(body, QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return "UTF-32BE";
    if (startsWith(body, QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return "UTF-32LE";
    if (startsWith(body, "\xFE\xFF"))
        return "UTF-16BE";
    if (startsWith(body, "\xFF\xFE"))
        return "UTF-16LE";
    // Without a mark, "<?" in 16-bit units can only be UTF-16 (XML's own detection).
    if (startsWith(body, QByteArrayView("\x00<\x00?", 4)))
        return "UTF-16BE";
    if (startsWith(body, QByteArrayView("<\x00?\x00", 4)))
        return "UTF-16LE";
    for (const QByteArray &name : {httpCharset(contentType), declaredEncoding(body)}) {
        if (name.isEmpty() || isWide(name))
            continue;
        return isUtf8(name) ? QByteArray("UTF-8") : isLatin1Family(name) ? QByteArray("windows-1252") : name;
    }
    return "UTF-8";
}

QByteArray feedBodyAsUtf8(QByteArray body, QByteArrayView contentType)
{
    const QByteArray encoding = feedEncoding(body, contentType);
    if (encoding != "UTF-8") {
        // A server default or a copied template may call a UTF-8 document Latin-1. Valid
        // UTF-8 with non-ASCII bytes is next to never real Latin-1 text, so it stays UTF-8,
        // as it always was read.
        const bool utf8Anyway = encoding == "windows-1252" && hasNonAscii(body) && body.isValidUtf8();
        if (!utf8Anyway) {
            QStringDecoder decoder(encoding.constData());
            if (decoder.isValid())
                return QString(decoder.decode(body)).toUtf8();
            qCDebug(lcFeeds).noquote() << "[FeedEncoding] unknown encoding" << QString::fromLatin1(encoding)
                                       << "read as UTF-8";
        }
    }
    // Valid UTF-8 goes on as it is; anything else takes the replacement-character round trip.
    if (!body.isValidUtf8())
        body = QString::fromUtf8(body).toUtf8();
    return body;
}

} // namespace tidings

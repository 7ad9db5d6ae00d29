// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gzip.h"

#include "platform/errors.h"

#include <zlib.h>

namespace platform {

namespace {

// 15 window bits plus 16 asks zlib for the gzip wrapper instead of its own.
constexpr int gzipWindowBits = 15 + 16;
// Decompressed output grows in 64 KiB steps, so at most one step is written past maxOutput before
// the limit check stops it.
constexpr qsizetype chunk = 64 * 1024;

} // namespace

// Compresses in a single deflate call with Z_FINISH. The buffer is sized from deflateBound plus
// room for the gzip header and trailer, so one call is expected to finish the stream.
QByteArray gzipCompress(const QByteArray &data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error(QStringLiteral("gzip: cannot start the compressor"));
    QByteArray out;
    out.resize(qsizetype(deflateBound(&stream, uLong(data.size()))) + 32);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // total_out is read before deflateEnd releases the stream.
    const qsizetype written = qsizetype(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw Error(QStringLiteral("gzip: compression did not finish"));
    out.truncate(written);
    return out;
}

// Inflates chunk by chunk until the first of these happens: the stream ends, the output passes
// maxOutput, the input runs out early, or zlib reports corrupt data.
QByteArray gzipDecompress(const QByteArray &data, qsizetype maxOutput)
{
    z_stream stream{};
    if (inflateInit2(&stream, gzipWindowBits) != Z_OK)
        throw Error(QStringLiteral("gzip: cannot start the decompressor"));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    int result = Z_OK;
    QString failure;
    while (result != Z_STREAM_END) {
        const qsizetype before = out.size();
        out.resize(before + chunk);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = uInt(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        // Trims the unused tail of the chunk, so out only ever holds real output.
        out.truncate(before + (chunk - qsizetype(stream.avail_out)));
        if (out.size() > maxOutput) {
            failure = QStringLiteral("it unpacks to more than %1 bytes").arg(maxOutput);
            break;
        }
        if (result == Z_STREAM_END)
            break;
        // Z_BUF_ERROR with no input left means the stream was cut short; empty input fails here on
        // the first pass.
        if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            failure = QStringLiteral("the compressed data ends too early");
            break;
        }
        if (result != Z_OK) {
            failure = stream.msg ? QStringLiteral("compressed data error: %1").arg(QString::fromUtf8(stream.msg))
                                 : QStringLiteral("compressed data error");
            break;
        }
    }
    // inflate stops at the end of the first gzip member. Any bytes after it, such as a second
    // concatenated member, remain in avail_in and are rejected.
    const uInt left = stream.avail_in;
    inflateEnd(&stream);
    if (failure.isEmpty() && left != 0)
        failure = QStringLiteral("unexpected bytes after the compressed data");
    // Every decoding failure becomes a FormatError, whose message is meant to be shown to the user
    // as it stands.
    if (!failure.isEmpty())
        throw FormatError(failure);
    return out;
}

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading and writing the documents on the pod, apart from their text format so that the
// format can be built (and fuzzed) without the pod storage.
#include "tidings/services/pod_json.h"

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/pending_writes.h"
#include "cairn/src/solid/read_write_pod.h"

using platform::Json;

namespace tidings {

namespace {

QCoro::Task<> writeDocument(QString fileName, QString document)
{
    cairn::WritePodOptions options;
    options.overwrite = true;
    co_await cairn::writePod(std::move(fileName), std::move(document), options);
}

} // namespace

QCoro::Task<std::optional<Json>> readPodJson(QString fileName)
{
    QString text;
    try {
        text = co_await cairn::readPod(fileName);
    } catch (const cairn::ResourceNotExistException &) {
        co_return std::nullopt;
    }
    co_return jsonFromTurtle(text);
}

QCoro::Task<> writePodJson(QString fileName, Json value)
{
    const QString document = jsonTurtle(fileName, value);
    // A named task, not a temporary of the awaited expression (GCC 12 mishandles those).
    QCoro::Task<> write = writeDocument(fileName, document);
    co_await cairn::SolidPendingWrites::track(std::move(write));
}

} // namespace tidings

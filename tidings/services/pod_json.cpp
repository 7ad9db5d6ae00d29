// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/pod_json.h"

#include "cairn/src/solid/errors.h"
#include "cairn/src/solid/pending_writes.h"
#include "cairn/src/solid/read_write_pod.h"

#include <QRegularExpression>

using platform::Json;

namespace tidings {

namespace {

const QRegularExpression &_data()
{
    // Three quotes, the shortest run of anything (line breaks too), three quotes.
    static const QRegularExpression pattern(QStringLiteral("tidings:data\\s+\"\"\"(.*?)\"\"\""),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QCoro::Task<> writeDocument(QString fileName, QString document)
{
    cairn::WritePodOptions options;
    options.overwrite = true;
    co_await cairn::writePod(std::move(fileName), std::move(document), options);
}

} // namespace

QString ontologyNamespace() { return QStringLiteral("https://tidings.larkwell.org/ont/"); }

QString jsonTurtle(const QString &fileName, const Json &value)
{
    const QString subject = fileName.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("@prefix tidings: <") + ontologyNamespace() + QStringLiteral("> .\n\n")
           + QStringLiteral("tidings:") + subject + QStringLiteral(" a tidings:Data ;\n")
           + QStringLiteral("  tidings:data \"\"\"") + platform::compactJson(value) + QStringLiteral("\"\"\" .\n");
}

std::optional<Json> jsonFromTurtle(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = _data().match(text);
    if (!match.hasMatch())
        throw platform::FormatError(QStringLiteral("Not a Tidings file."));
    return platform::parseJson(match.captured(1));
}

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

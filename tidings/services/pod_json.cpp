// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/services/pod_json.h"

#include "platform/errors.h"

#include <QRegularExpression>

using platform::Json;

namespace tidings {

namespace {

// Non-greedy, so the capture ends at the first closing triple quote after tidings:data. The
// pattern is a static local, compiled once and shared by every call.
const QRegularExpression &_data()
{
    // Three quotes, the shortest run of anything (line breaks too), three quotes.
    static const QRegularExpression pattern(QStringLiteral("tidings:data\\s+\"\"\"(.*?)\"\"\""),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

} // namespace

QString ontologyNamespace() { return QStringLiteral("https://tidings.larkwell.org/ont/"); }

QString jsonTurtle(const QString &fileName, const Json &value)
{
    // The text before the first dot names the subject: later.ttl gives tidings:later.
    const QString subject = fileName.section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("@prefix tidings: <") + ontologyNamespace() + QStringLiteral("> .\n\n")
           + QStringLiteral("tidings:") + subject + QStringLiteral(" a tidings:Data ;\n")
           + QStringLiteral("  tidings:data \"\"\"") + platform::compactJson(value) + QStringLiteral("\"\"\" .\n");
}

std::optional<Json> jsonFromTurtle(const QString &text)
{
    // An empty or whitespace-only document means no value rather than an error.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QRegularExpressionMatch match = _data().match(text);
    if (!match.hasMatch())
        throw platform::FormatError(QStringLiteral("Not a Tidings file."));
    // Only the first tidings:data block is used, and invalid JSON inside it throws from parseJson.
    return platform::parseJson(match.captured(1));
}

} // namespace tidings

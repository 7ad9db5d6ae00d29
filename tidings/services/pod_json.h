// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/json.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// A synced list's pod document: its compact JSON text wrapped in a minimal Turtle
// document of the app's own vocabulary, encrypted on the pod by the pod storage layer.
namespace tidings {

// The app's ontology namespace; the same on every device that shares a pod.
QString ontologyNamespace();

QString jsonTurtle(const QString &fileName, const platform::Json &value);
// The JSON value a document holds, or nothing for an empty document. Anything else
// fails with "Not a Tidings file." (or the JSON decoder's error).
std::optional<platform::Json> jsonFromTurtle(const QString &text);

// The value of the pod file, or nothing when the pod has no such file.
QCoro::Task<std::optional<platform::Json>> readPodJson(QString fileName);
// Writes the file (encrypted, replacing it), counted as a pod write in flight.
QCoro::Task<> writePodJson(QString fileName, platform::Json value);

} // namespace tidings

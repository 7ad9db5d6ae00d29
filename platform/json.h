// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <nlohmann/json.hpp>

namespace platform {

// Key order is part of what we write (stored lists, pod documents), so every JSON value
// in the project keeps insertion order.
using Json = nlohmann::ordered_json;

inline std::string toStd(const QString &s) { return s.toStdString(); }
inline QString fromStd(const std::string &s) { return QString::fromStdString(s); }

// Compact text: no spaces or line breaks between tokens, non-ASCII written as is.
inline QString compactJson(const Json &value) { return fromStd(value.dump()); }

// Decodes JSON text; malformed text raises FormatError with the decoder's message.
Json parseJson(const QString &text);
Json parseJson(const std::string &text);

// Field readers for decoded records; a wrong type raises TypeError naming the key.
QString requiredText(const Json &object, const char *key);
// Missing or null give nothing.
std::optional<QString> optionalText(const Json &object, const char *key);

} // namespace platform

// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/json.h"
#include "platform/errors.h"

namespace platform {

Json parseJson(const std::string &text)
{
    try {
        return Json::parse(text);
    } catch (const Json::exception &e) {
        // Not only syntax: a number beyond a double ("1e999") fails as out_of_range.
        throw FormatError(QString::fromUtf8(e.what()));
    }
}

Json parseJson(const QString &text) { return parseJson(text.toStdString()); }

QString requiredText(const Json &object, const char *key)
{
    if (!object.is_object())
        throw TypeError(QStringLiteral("Expected a JSON object, got %1.").arg(QString::fromUtf8(object.type_name())));
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw TypeError(QStringLiteral("\"%1\" must be a text.").arg(QString::fromUtf8(key)));
    return fromStd(it->get_ref<const std::string &>());
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    if (!object.is_object())
        throw TypeError(QStringLiteral("Expected a JSON object, got %1.").arg(QString::fromUtf8(object.type_name())));
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw TypeError(QStringLiteral("\"%1\" must be a text.").arg(QString::fromUtf8(key)));
    return fromStd(it->get_ref<const std::string &>());
}

} // namespace platform

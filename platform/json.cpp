// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/json.h"
#include "platform/errors.h"

namespace platform {

namespace {

// Far beyond any document we read (pod lists, provider answers and stored records nest a
// few levels), and shallow enough that copying, comparing and writing a value, which the
// JSON library does recursively, cannot exhaust the stack.
constexpr int maxJsonDepth = 512;

// The decoder itself reads nesting without recursion, but a value of a million nested
// arrays would later overflow the stack when it is written out or compared, so such text
// is refused before it becomes a value. Brackets inside strings do not count.
void checkDepth(const std::string &text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonDepth)
                throw FormatError(QStringLiteral("JSON text nests deeper than %1 levels.").arg(maxJsonDepth));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

} // namespace

Json parseJson(const std::string &text)
{
    checkDepth(text);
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

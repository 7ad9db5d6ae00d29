#include "platform/json.h"
#include "platform/errors.h"

namespace platform {

Json parseJson(const std::string &text)
{
    try {
        return Json::parse(text);
    } catch (const Json::parse_error &e) {
        throw FormatError(QString::fromUtf8(e.what()));
    }
}

Json parseJson(const QString &text) { return parseJson(text.toStdString()); }

} // namespace platform

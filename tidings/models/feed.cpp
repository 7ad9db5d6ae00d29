// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/feed.h"

using platform::Json;

namespace tidings {

Json Feed::toJson() const
{
    Json j = Json::object();
    j["url"] = platform::toStd(_url);
    j["title"] = platform::toStd(_title);
    return j;
}

// The url is read into a local first because argument evaluation order is unspecified. This way, a
// record lacking both keys reports "url" first.
Feed Feed::fromJson(const Json &json)
{
    QString url = platform::requiredText(json, "url");
    return Feed(std::move(url), platform::requiredText(json, "title"));
}

} // namespace tidings

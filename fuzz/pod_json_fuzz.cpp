// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/models/feed.h"
#include "tidings/models/story.h"
#include "tidings/services/pod_json.h"

#include "platform/errors.h"

#include <cstdlib>

namespace {

// Each element read as every list reads its own: a feed, a kept story, a dismissed link.
// A record of the wrong shape is refused with an error, never a fault.
template<typename Read>
void readEach(const platform::Json &array, Read read)
{
    for (const platform::Json &element : array) {
        try {
            read(element);
        } catch (const platform::Error &) {
        }
    }
}

// What the writer writes must read back as the same value, or a sync would lose it.
void roundTrip(const platform::Json &value)
{
    const std::optional<platform::Json> back =
        tidings::jsonFromTurtle(tidings::jsonTurtle(QStringLiteral("feeds.ttl"), value));
    if (!back || *back != value)
        std::abort();
}

} // namespace

// A list's document as the pod hands it over (after decryption): the Turtle wrapper, the
// JSON inside it and the records of the list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<platform::Json> value;
    try {
        value = tidings::jsonFromTurtle(text);
    } catch (const platform::Error &) {
        return 0; // "Not a Tidings file." or the decoder's error: an answer
    }
    if (!value || !value->is_array())
        return 0; // a sync refuses anything but a list
    platform::Json feeds = platform::Json::array();
    readEach(*value, [&](const platform::Json &e) { feeds.push_back(tidings::Feed::fromJson(e).toJson()); });
    platform::Json stories = platform::Json::array();
    readEach(*value, [&](const platform::Json &e) { stories.push_back(tidings::Story::fromJson(e).toJson()); });
    platform::Json links = platform::Json::array();
    for (const platform::Json &e : *value)
        if (e.is_string())
            links.push_back(e);
    // A sync compares the pod's copy with what it would write, as text.
    (void)value->dump();
    roundTrip(feeds);
    roundTrip(stories);
    roundTrip(links);
    return 0;
}

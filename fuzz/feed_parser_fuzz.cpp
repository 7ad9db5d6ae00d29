#include "tidings/utils/feed_parser.h"

#include "platform/errors.h"

// A feed body as the fetcher hands it over: valid UTF-8, bad bytes replaced.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!body.isValidUtf8())
        body = QString::fromUtf8(body).toUtf8();
    try {
        const tidings::ParsedFeed feed = tidings::parseFeed(std::move(body), QStringLiteral("source"));
        for (const tidings::Story &story : feed.stories)
            (void)story.toJson();
    } catch (const platform::Error &) {
        // "This is not an RSS or Atom feed." and the empty document are answers, not faults.
    }
    return 0;
}

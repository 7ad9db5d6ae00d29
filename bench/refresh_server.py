#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves generated feeds on loopback for the refresh benchmark: one site per port, as
real feeds come from different sites. Each feed has 50 items and answers after 100 ms;
the first answers after 1 s. Each answer names its version (ETag, Last-Modified) and a
request that names the same version gets 304, as real servers do. Writes the feed
addresses, one a line, to the file given, keeps the bytes that crossed the wire (requests
and answers) in that file name plus ".bytes", then serves until killed."""
import asyncio
import sys

FEEDS = int(sys.argv[2]) if len(sys.argv) > 2 else 100


def feed(i):
    items = "".join(
        "<item><title>Story %d of site %d</title><link>http://127.0.0.1/site%d/story%d</link>"
        "<guid>http://127.0.0.1/site%d/story%d</guid><pubDate>Tue, %02d Jun 2024 %02d:%02d:00 GMT</pubDate>"
        "<description>&lt;p&gt;Summary of story %d, with &lt;b&gt;markup&lt;/b&gt; &amp;amp; an entity.&lt;/p&gt;"
        "</description></item>" % (j, i, i, j, i, j, 1 + j % 28, j % 24, (i + j) % 60, j) for j in range(50))
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Site %d</title>"
            "<link>http://127.0.0.1/site%d</link><description>Benchmark feed</description>%s</channel></rss>" % (i, i, items)).encode()


LAST_MODIFIED = b"Tue, 04 Jun 2024 10:00:00 GMT"
BYTES = [0]


async def main():
    servers = []
    urls = []
    for i in range(FEEDS):
        body = feed(i)
        etag = b'"v1-%d"' % i
        delay = 1.0 if i == 0 else 0.1

        async def handle(reader, writer, body=body, etag=etag, delay=delay):
            try:
                while True:
                    head = await reader.readuntil(b"\r\n\r\n")
                    await asyncio.sleep(delay)
                    lower = head.lower()
                    keep = b"connection: close" not in lower
                    unchanged = b"if-none-match: " + etag.lower() in lower
                    answer = (b"HTTP/1.1 %s\r\nContent-Type: application/rss+xml\r\nETag: %s\r\nLast-Modified: %s\r\n"
                              b"Content-Length: %d\r\n%s\r\n"
                              % (b"304 Not Modified" if unchanged else b"200 OK", etag, LAST_MODIFIED,
                                 0 if unchanged else len(body), b"" if keep else b"Connection: close\r\n"))
                    if not unchanged:
                        answer += body
                    writer.write(answer)
                    await writer.drain()
                    BYTES[0] += len(head) + len(answer)
                    with open(sys.argv[1] + ".bytes", "w") as f:
                        f.write("%d\n" % BYTES[0])
                    if not keep:
                        break
            except (asyncio.IncompleteReadError, ConnectionError):
                pass
            writer.close()

        server = await asyncio.start_server(handle, "127.0.0.1", 0)
        servers.append(server)
        urls.append("http://127.0.0.1:%d/feed.xml" % server.sockets[0].getsockname()[1])
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(urls) + "\n")
    await asyncio.gather(*(s.serve_forever() for s in servers))


asyncio.run(main())

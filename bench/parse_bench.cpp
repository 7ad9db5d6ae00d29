// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feed parsing throughput: our parseFeed against pugixml's bare parse of the same bytes.
// Prints one line per contender: "name MB/s".
#include "tidings/utils/feed_encoding.h"
#include "tidings/utils/feed_parser.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <pugixml.hpp>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: parse_bench CORPUS_DIR [SECONDS]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 3.0;
    std::vector<QByteArray> files;
    qint64 total = 0;
    for (const QFileInfo &info :
         QDir(QString::fromLocal8Bit(argv[1])).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly)) {
            files.push_back(f.readAll());
            total += files.back().size();
        }
    }
    auto measure = [&](const char *name, auto &&parseOne) {
        QElapsedTimer timer;
        timer.start();
        qint64 bytes = 0;
        size_t sink = 0;
        while (timer.elapsed() < qint64(seconds * 1000)) {
            for (const QByteArray &file : files) {
                sink += parseOne(file);
                bytes += file.size();
            }
        }
        const double mbps = double(bytes) / 1e6 / (double(timer.nsecsElapsed()) / 1e9);
        std::printf("%s %.1f\n", name, mbps);
        std::fflush(stdout);
        return sink;
    };
    std::fprintf(stderr, "corpus: %zu files, %.1f MB\n", files.size(), double(total) / 1e6);
    measure("pugixml", [](const QByteArray &file) {
        pugi::xml_document doc;
        QByteArray copy = file; // the bare parse gets its own buffer too, as parseFeed does
        copy.detach();
        doc.load_buffer_inplace(copy.data(), size_t(copy.size()), pugi::parse_default, pugi::encoding_utf8);
        return size_t(doc.first_child().type());
    });
    measure("parseFeed", [](const QByteArray &file) {
        QByteArray copy = file;
        return tidings::parseFeed(std::move(copy)).stories.size();
    });
    // As a refresh does it: the encoding decided (UTF-8 here) before the parse.
    measure("parseFeed_body", [](const QByteArray &file) {
        QByteArray copy = file;
        return tidings::parseFeed(tidings::feedBodyAsUtf8(std::move(copy), "application/rss+xml"), {},
                                  QStringLiteral("https://example.org/feed.xml"))
            .stories.size();
    });
    measure("parseFeed_text",
            [](const QByteArray &file) { return tidings::parseFeed(QString::fromUtf8(file)).stories.size(); });
    return 0;
}

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes a feed corpus for the parse benchmark: generated RSS 2.0, RSS 1.0 and Atom feeds
of realistic shape (plain and HTML summaries, entities, media pictures, several date
forms), plus the hand-written feeds in bench/corpus/."""
import os
import random
import shutil
import sys

out = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
here = os.path.dirname(os.path.abspath(__file__))
os.makedirs(out, exist_ok=True)
rng = random.Random(7)
words = ("news world science climate market city people report water energy space court health "
         "school music film data open study team night river model price power future island").split()


def sentence(n):
    return " ".join(rng.choice(words) for _ in range(n)).capitalize()


def summary():
    kind = rng.random()
    if kind < 0.4:
        return sentence(40) + "."
    if kind < 0.8:
        return ("&lt;p&gt;" + sentence(25) + " &amp;amp; " + sentence(10) + "&amp;nbsp;more.&lt;/p&gt;"
                "&lt;p&gt;&lt;a href=\"https://example.com/x\"&gt;Read more&lt;/a&gt;&lt;/p&gt;")
    return "<![CDATA[<p>" + sentence(30) + " &mdash; <b>" + sentence(5) + "</b></p><img src=\"https://example.com/i.jpg\">]]>"


def rss2(i):
    items = []
    for j in range(50):
        items.append(
            "<item><title>%s</title><link>https://site%d.example/story/%d</link>"
            "<guid isPermaLink=\"false\">id-%d-%d</guid><pubDate>Tue, %02d Jun 2024 %02d:%02d:00 +0000</pubDate>"
            "<description>%s</description><media:thumbnail url=\"https://img.example/%d/%d.jpg\" width=\"140\"/>"
            "<dc:creator>%s</dc:creator></item>" % (sentence(8), i, j, i, j, 1 + j % 28, j % 24, j % 60, summary(), i, j, sentence(2)))
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel><title>Site %d</title><link>https://site%d.example/</link>"
            "<description>%s</description>%s</channel></rss>\n" % (i, i, sentence(6), "".join(items)))


def atom(i):
    entries = []
    for j in range(50):
        entries.append(
            "<entry><title type=\"html\">%s</title><link rel=\"alternate\" href=\"https://blog%d.example/%d\"/>"
            "<id>tag:blog%d,2024:%d</id><updated>2024-06-%02dT%02d:00:00Z</updated><author><name>%s</name></author>"
            "<summary type=\"html\">%s</summary><content type=\"html\">%s</content></entry>"
            % (sentence(7), i, j, i, j, 1 + j % 28, j % 24, sentence(2), summary(), summary()))
    return ("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Blog %d</title>"
            "<id>tag:blog%d</id><updated>2024-06-30T00:00:00Z</updated>%s</feed>\n" % (i, i, "".join(entries)))


def rss1(i):
    items = "".join(
        "<item rdf:about=\"https://rdf%d.example/%d\"><title>%s</title><link>https://rdf%d.example/%d</link>"
        "<description>%s</description><dc:date>2024-06-%02dT10:00:00+02:00</dc:date></item>"
        % (i, j, sentence(6), i, j, sentence(30), 1 + j % 28) for j in range(50))
    return ("<?xml version=\"1.0\"?>\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
            "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
            "<channel rdf:about=\"https://rdf%d.example/\"><title>RDF %d</title></channel>%s</rdf:RDF>\n" % (i, i, items))


for i in range(count):
    make = (rss2, atom, rss1)[i % 3]
    with open(os.path.join(out, "gen%03d.xml" % i), "w", encoding="utf-8") as f:
        f.write(make(i))
for name in sorted(os.listdir(os.path.join(here, "corpus"))):
    shutil.copy(os.path.join(here, "corpus", name), os.path.join(out, name))

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes three small RSS feeds with pictures into a folder, for the README screenshots and
the UI benchmarks. Stories are dated relative to now so that their ages read naturally.
   screenshot_feeds.py FOLDER BASE_URL [STORIES_PER_FEED]"""
import email.utils
import html
import subprocess
import sys
import time
from pathlib import Path

folder, base = Path(sys.argv[1]), sys.argv[2].rstrip('/')
per_feed = int(sys.argv[3]) if len(sys.argv) > 3 else 0

FEEDS = {
    'harbour': ('Harbour Gazette', [
        ('Night ferry returns after a winter of repairs',
         'The Tuesday crossing is back on the timetable, with a refitted deck, a warmer lounge and '
         'room for twice as many bicycles as before.'),
        ('Fishing co-op opens its own smokehouse',
         'Members say cutting out the middleman lets them pay crews more and still sell below '
         'supermarket prices at the Saturday market.'),
        ('Lighthouse keepers\' cottages to become a field station',
         'Marine biologists will count seabirds and seals from the headland all year round.'),
        ('Tide tables: the highest water of the year is due on Friday',
         'The council asks owners of boats moored in the inner basin to check their lines.'),
    ]),
    'valley': ('Valley Science Notes', [
        ('Why the old orchard frosts later than the town',
         'Cold air drains downhill like water. A volunteer network of thermometers shows by how '
         'much, and which gardens are the last to see frost.'),
        ('A beetle thought lost for forty years turns up in a log pile',
         'Two schoolchildren spotted it during a bioblitz; the county recorder confirmed it the '
         'same afternoon.'),
        ('Reading the river: what the gauge at the mill tells us',
         'A short guide to the numbers behind the flood warnings, and why they lag the rain.'),
        ('The meteor shower is best seen after midnight this week', ''),
    ]),
    'workshop': ('The Workshop Log', [
        ('Sharpening a card scraper in five minutes',
         'File, hone, burnish. The trick is a light hand on the last step: two passes are enough.'),
        ('Repair café fixes 61 things in one Saturday',
         'Lamps, toasters and a 1970s sewing machine were among the repairs; the most common fault '
         'was a loose wire in the plug.'),
        ('Plans for a small bookcase that needs only a saw and a drill',
         'Free drawings, a cutting list, and notes on choosing boards at the timber yard.'),
    ]),
}

# A feed whose title runs in three scripts and two directions, for the narrow screenshot:
# its stories' source line must still end with their age.
if not per_feed:
    FEEDS['world'] = ('Κόσμος · 世界 · العالم', [
        ('Ferries across the Aegean run on summer hours from Monday',
         'Κόσμος: the islands\' timetable, 世界: connections abroad, العالم: a summary in Arabic.'),
        ('Tokyo and Athens sign a twin-city agreement for their harbours', ''),
    ])

COLOURS = ['#b23a2e', '#2e6fb2', '#3a8a4f', '#b28a2e', '#6a3ab2', '#2e9bb2', '#b25a2e']

now = time.time()
folder.mkdir(parents=True, exist_ok=True)
n = 0
for name, (title, stories) in FEEDS.items():
    if per_feed:
        stories = [(f'{title}: story {i + 1}', 'A story generated to fill the list, with a summary '
                    'long enough to wrap onto a second line in a wide window.') for i in range(per_feed)]
    items = []
    for i, (story, summary) in enumerate(stories):
        n += 1
        age = [240, 1500, 7200, 30000, 100000, 260000, 900000][n % 7] + n * 97
        if name == 'world':
            age = 120 + i * 600  # at the top of the news, where the screenshots show it
        date = email.utils.formatdate(now - age)
        picture = ''
        if not per_feed and n % 3 != 0:
            image = folder / f'p{n}.png'
            colour = COLOURS[n % len(COLOURS)]
            subprocess.run(['convert', '-size', '224x168', f'gradient:{colour}-#f5efe6', str(image)], check=True)
            picture = f'<enclosure url="{base}/{image.name}" type="image/png" length="1"/>'
        items.append(f'''<item><title>{html.escape(story)}</title>
<link>https://example.org/{name}/{i + 1}</link><description>{html.escape(summary)}</description>
<pubDate>{date}</pubDate>{picture}</item>''')
    (folder / f'{name}.xml').write_text(f'''<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>{html.escape(title)}</title><link>https://example.org/{name}</link>
<description>{html.escape(title)}</description>
{''.join(items)}
</channel></rss>''')

opml = ''.join(f'<outline type="rss" text="{html.escape(t)}" xmlUrl="{base}/{name}.xml"/>'
               for name, (t, _) in FEEDS.items())
(folder / 'feeds.opml').write_text(f'<?xml version="1.0"?><opml version="2.0"><head><title>Feeds</title></head>'
                                   f'<body>{opml}</body></opml>')

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Tidings developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Python feedparser's throughput on the same corpus, in MB/s."""
import glob
import sys
import time

import feedparser

files = [open(p, "rb").read() for p in sorted(glob.glob(sys.argv[1] + "/*.xml"))]
limit = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
start = time.perf_counter()
done = 0
while time.perf_counter() - start < limit:
    for data in files:
        feedparser.parse(data)
        done += len(data)
        if time.perf_counter() - start >= limit:
            break
print("feedparser %.2f" % (done / 1e6 / (time.perf_counter() - start)))

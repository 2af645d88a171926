#!/usr/bin/env python3
"""Summarises --frame-stats files: per file, the slowest scene-entry tick, the steady tick's
median and 99th percentile, the full frame's (tick + draw + present) median and 99th percentile
where frames were drawn, the first frame's time, the peak resident memory, and the 99th
percentiles of draw and present alone where frames were drawn.

An entry tick is the tick in which the running scene changed, or the tick before it (the one
that asked for the new scene and so made it); every other tick is steady.

usage: frame_stats_summary.py FILE.csv [FILE.csv ...]
"""
import csv
import sys


def percentile(values, p):
    if not values:
        return 0.0
    values = sorted(values)
    k = min(len(values) - 1, max(0, int(round(p / 100.0 * (len(values) - 1)))))
    return values[k]


def summarise(path):
    rows, closing = [], {}
    with open(path) as f:
        lines = f.read().splitlines()
    for line in lines:
        if line.startswith("# "):
            key, _, value = line[2:].partition(" ")
            closing[key] = value
    body = [l for l in lines if not l.startswith("#")]
    for r in csv.DictReader(body):
        rows.append(r)
    entry = set()
    entries = []
    for i in range(1, len(rows)):
        if rows[i]["scene"] != rows[i - 1]["scene"]:
            entry.update({i - 1, i})
            worst = max(int(rows[i - 1]["tick_us"]), int(rows[i]["tick_us"]))
            entries.append((rows[i]["scene"], worst))
    steady = [int(r["tick_us"]) for i, r in enumerate(rows) if i not in entry and i > 0]
    drawn = [r for r in rows if int(r["draw_us"]) > 0]
    frames = [int(r["tick_us"]) + int(r["draw_us"]) + int(r["present_us"]) for r in drawn]
    worst_entry = max(entries, key=lambda e: e[1]) if entries else ("-", 0)
    return {
        "file": path,
        "ticks": len(rows),
        "entry_max_ms": worst_entry[1] / 1000.0,
        "entry_max_scene": worst_entry[0],
        "entries": entries,
        "steady_p50_ms": percentile(steady, 50) / 1000.0,
        "steady_p99_ms": percentile(steady, 99) / 1000.0,
        "frame_p50_ms": percentile(frames, 50) / 1000.0,
        "frame_p99_ms": percentile(frames, 99) / 1000.0,
        "first_frame_ms": closing.get("first_frame_ms", "?"),
        "peak_rss_mb": int(closing.get("peak_rss_kb", "0")) / 1024.0,
        "draw_p99_ms": percentile([int(r["draw_us"]) for r in drawn], 99) / 1000.0,
        "present_p99_ms": percentile([int(r["present_us"]) for r in drawn], 99) / 1000.0,
    }


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    print("file,ticks,entry_max_ms,entry_max_scene,steady_p50_ms,steady_p99_ms,frame_p50_ms,frame_p99_ms,"
          "first_frame_ms,peak_rss_mb,draw_p99_ms,present_p99_ms")
    for path in argv[1:]:
        s = summarise(path)
        print("%s,%d,%.1f,%s,%.3f,%.3f,%.1f,%.1f,%s,%.0f,%.1f,%.1f" % (
            s["file"], s["ticks"], s["entry_max_ms"], s["entry_max_scene"], s["steady_p50_ms"], s["steady_p99_ms"],
            s["frame_p50_ms"], s["frame_p99_ms"], s["first_frame_ms"], s["peak_rss_mb"], s["draw_p99_ms"],
            s["present_p99_ms"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Sums up what the table of texture scales saves: for each recording (a --texture-scales file
of one run), how many images the run drew, their decoded size (RGBA, 4 bytes a pixel) and the
size they are stored at by the table on a view of one pixel per design point (the 640 x 1136
window), in MiB. Sizes come from the PNG headers in the assets folder.

usage: texture_scales_summary.py ASSETS_DIR TABLE RECORDING [RECORDING ...]
"""
import os
import struct
import sys

MARGIN = 1.1  # TextureScales::kMargin


def read_table(path):
    table = {}
    with open(path) as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#") or line.startswith("["):
                continue
            name, _, scale = line.rpartition(" ")
            # Per scene sections: the largest over every scene.
            table[name] = max(table.get(name, 0.0), float(scale))
    return table


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[1:4] != b"PNG" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    assets, table = argv[1], read_table(argv[2])
    print(f"{'run':24s} {'images':>6s} {'decoded MiB':>11s} {'stored MiB':>10s}")
    for recording in argv[3:]:
        count, full, stored = 0, 0, 0
        for name in read_table(recording):
            size = png_size(os.path.join(assets, name)) if os.path.exists(os.path.join(assets, name)) else None
            if not size:
                continue
            w, h = size
            f = min(1.0, table.get(name, 1e9) * MARGIN)
            count += 1
            full += w * h * 4
            stored += max(1, round(w * f)) * max(1, round(h * f)) * 4
        run = os.path.basename(os.path.dirname(recording)) or recording
        print(f"{run:24s} {count:6d} {full / 2**20:11.1f} {stored / 2**20:10.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""The shaded relief's PNG as zlib and numpy read it.

cut_relief_test.py CUT_PROBE

Every chunk's CRC, the IHDR's size and kind, the rows unfiltered: the uncut
top in its own colour, a hole through the bottom in the hole's colour,
north up, and the cut between them darker and bluer than the top.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

try:
    import numpy as np
except ImportError as error:
    print(f"SKIPPED: {error}: apt-get install -y python3-numpy")
    sys.exit(77)

PROBE = sys.argv[1]
TOP, HOLE = (0xd8, 0xcf, 0xc0), (0x20, 0x20, 0x20)
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def read_png(path):
    data = open(path, "rb").read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the PNG signature")
    at, chunks = 8, []
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        crc, = struct.unpack(">I", data[at + 8 + size:at + 12 + size])
        check(zlib.crc32(kind + body) == crc, f"the CRC of {kind}")
        chunks.append((kind, body))
        at += 12 + size
    check([k for k, _ in chunks][0] == b"IHDR" and chunks[-1][0] == b"IEND", "IHDR first, IEND last")
    width, height, bits, colour, _, _, _ = struct.unpack(">IIBBBBB", chunks[0][1])
    check((bits, colour) == (8, 2), "8-bit RGB")
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == b"IDAT"))
    row = width * 3
    check(len(raw) == (row + 1) * height, "the rows' bytes")
    pixels = np.zeros((height, row), dtype=np.uint8)
    for y in range(height):
        kind, line = raw[y * (row + 1)], np.frombuffer(raw[y * (row + 1) + 1:(y + 1) * (row + 1)], dtype=np.uint8)
        if kind == 0:
            pixels[y] = line
        elif kind == 2:
            pixels[y] = line + pixels[y - 1]
        else:
            check(False, f"filter {kind}")
    return pixels.reshape(height, width, 3)


with tempfile.TemporaryDirectory() as work:
    moves = os.path.join(work, "m.txt")
    with open(moves, "w") as f:
        # A slot in the south half, a hole through in the north-east.
        f.write("stock 0 0 -10 40 20 0\ncell 0.5\ntool 6 3\nline 5 5 -4 35 5 -4\n"
                "tool 4 0\nline 30 15 -12 30 15 -12\n")
    out = subprocess.run([PROBE, moves, os.path.join(work, "m")], capture_output=True, text=True, check=True)
    nx, ny, _ = out.stdout.split()
    pixels = read_png(os.path.join(work, "m.png"))
    check(pixels.shape == (int(ny), int(nx), 3), f"the picture is {pixels.shape}")
    # Rows from the north: y 15 is row (20 - 15) / 0.5, y 5 row 30.
    check(tuple(pixels[10, 60]) == HOLE, f"the hole {tuple(pixels[10, 60])}")
    check(tuple(pixels[2, 2]) == TOP, f"the top {tuple(pixels[2, 2])}")
    slot = pixels[30, 40].astype(int)
    check(slot[2] > slot[0] and slot.sum() < sum(TOP), f"the slot's floor {tuple(slot)}")
    print(f"relief {nx} x {ny}: top {tuple(pixels[2, 2])}, slot {tuple(slot)}, hole {tuple(pixels[10, 60])}")
if failures:
    sys.exit(1)
print("the relief reads back")

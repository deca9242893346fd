#!/usr/bin/python3
"""The cut's STL as real readers see it.

cut_stl_readers_test.py CUT_PROBE

admesh: one part, no disconnected facets, nothing to fix, reverse or
remove, and the volume of the stock less the removed volume; numpy-stl:
closed, the same volume. For a 2.5D pocket with a hole through it, a
ball's and a bull nose's ridged fields (saddles everywhere), and a field
cut across below its bottom into two parts.
"""
import logging
import os
import re
import subprocess
import sys
import tempfile
import warnings

warnings.simplefilter("ignore")
# The mass properties repeat is_closed()'s single-precision warning.
logging.disable(logging.WARNING)
try:
    import numpy as np
    from stl import mesh
except ImportError as error:
    print(f"SKIPPED: {error}: apt-get install -y python3-stl python3-numpy")
    sys.exit(77)

PROBE = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


CASES = {
    # A pocket at two levels and a hole through the bottom.
    "pocket": (1, [
        "stock 0 0 -8 40 30 0", "cell 0.25", "tool 6 0",
        "line 8 8 -2 32 8 -2", "line 32 8 -2 32 22 -2", "line 32 22 -2 8 22 -2", "line 8 22 -2 8 8 -2",
        "line 8 8 -2 32 22 -2",
        "arc 14 15 -4.5 26 15 -4.5 20 15 6 cw", "line 20 15 -4.5 20 15 -9",
    ]),
    # Ridges of ball and bull-nose passes at a slant, ramps and a helix.
    "ridges": (1, [
        "stock -10 -10 -10 10 10 0", "cell 0.2", "tool 4 2",
    ] + [f"line -10 {y / 2 - 10} -1 10 {y / 2 - 12} -1.5" for y in range(0, 48, 3)] + [
        "tool 5 1", "line -8 -8 -0.5 8 8 -3", "line 8 -8 -0.5 -8 8 -2",
        "arc 3 0 -1 -3 0 -4 0 0 3 ccw",
    ]),
    # A slot below the bottom parts the stock in two.
    "parted": (2, [
        "stock 0 0 -3 20 10 0", "cell 0.5", "tool 4 1", "line -3 5 -4 23 6 -4",
    ]),
}


def admesh(path):
    out = subprocess.run(["admesh", path], capture_output=True, text=True, check=True).stdout
    fields = {}
    for name in ("Number of parts", "Total disconnected facets", "Degenerate facets", "Edges fixed",
                 "Facets removed", "Facets added", "Facets reversed", "Backwards edges", "Normals fixed"):
        m = re.search(re.escape(name) + r"\s*:\s*(\d+)", out)
        fields[name] = int(m.group(1)) if m else None
    m = re.search(r"Volume\s*:\s*(-?[\d.]+)", out)
    fields["Volume"] = float(m.group(1)) if m else None
    return fields


with tempfile.TemporaryDirectory() as work:
    for name, (parts, lines) in CASES.items():
        path = os.path.join(work, name + ".txt")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        out = subprocess.run([PROBE, path, os.path.join(work, name)], capture_output=True, text=True, check=True)
        nx, ny, removed = out.stdout.split()
        stock = [float(v) for v in lines[0].split()[1:]]
        volume = (stock[3] - stock[0]) * (stock[4] - stock[1]) * (stock[5] - stock[2]) - float(removed)
        stl_path = os.path.join(work, name + ".stl")
        facets = (os.path.getsize(stl_path) - 84) // 50
        got = admesh(stl_path)
        print(f"{name}: {nx} x {ny} cells, {facets} facets, admesh {got}")
        check(got["Number of parts"] == parts, f"{name}: {got['Number of parts']} parts, not {parts}")
        for field in ("Total disconnected facets", "Degenerate facets", "Edges fixed", "Facets removed",
                      "Facets added", "Facets reversed", "Backwards edges", "Normals fixed"):
            check(got[field] == 0, f"{name}: admesh {field} {got[field]}")
        check(got["Volume"] is not None and abs(got["Volume"] - volume) < 2e-5 * volume,
              f"{name}: admesh volume {got['Volume']}, not {volume}")
        solid = mesh.Mesh.from_file(stl_path)
        # is_closed() sums the facets' normals in single precision: over a
        # hundred thousand facets that sum drifts beyond its threshold, so
        # there the same test is made in double precision, and the edges of
        # the triangles it read are matched besides.
        if facets < 20000:
            check(solid.is_closed(), f"{name}: numpy-stl finds it open")
        v = solid.vectors.astype(np.float64)
        normals = np.cross(v[:, 1] - v[:, 0], v[:, 2] - v[:, 0]).sum(axis=0)
        check(bool(np.all(np.abs(normals) < 1e-6)), f"{name}: the normals sum to {normals}")
        edges = {}
        for tri in solid.vectors.tolist():
            for k in range(3):
                e = (tuple(tri[k]), tuple(tri[(k + 1) % 3]))
                edges[e] = edges.get(e, 0) + 1
        unmatched = sum(1 for e, n in edges.items() if n != 1 or edges.get((e[1], e[0])) != 1)
        check(unmatched == 0, f"{name}: {unmatched} edges without their one reverse")
        own, _, _ = solid.get_mass_properties()
        check(abs(own - volume) < 2e-5 * volume, f"{name}: numpy-stl volume {own}, not {volume}")
        print(f"{name}: volume {volume:.4f}, admesh {got['Volume']:.4f}, numpy-stl {own:.4f}")
    # A flat pocket is a few large facets, not a pair a cell.
    check(facets < 200, "parted: too many facets")
if failures:
    sys.exit(1)
print("the readers agree")

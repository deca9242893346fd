#!/usr/bin/python3
"""trajecta's cut of whole programs, as an operator runs it, against
readers and reckonings of its own.

trajecta_cut_test.py reckoning TRAJECTA
    A 2.5D program (flat end mills at constant Z levels, vertical
    plunges, straight moves and XY arcs, a tool change between passes):
    the summary's removed volume against shapely's, the sum over the
    levels of the area of the union of the paths grown by their tools'
    radii below that level times the height between levels; within 0.5%
    at a fine grid, colours by tool or not.
trajecta_cut_test.py stl TRAJECTA
    The STL of that program and of one of ball and bull-nose tools, read
    by admesh (one part, nothing to fix) and numpy-stl (closed): the
    volume of the stock less the summary's removed volume.
"""
import logging
import math
import os
import re
import subprocess
import sys
import tempfile
import warnings

warnings.simplefilter("ignore")
logging.disable(logging.WARNING)

MODE, TRAJECTA = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


# The passes of the 2.5D program: the tool, its Z level (mm) and its path
# in hundredths from its first point: ("line", x, y) or ("arc", x, y, i, j,
# clockwise), the arc's centre at its start plus (i, j).
SAFE = 200
PASSES = [
    (1, -150, [(1000, 1000), ("line", 5000, 1000), ("line", 5000, 3000),
               ("arc", 3000, 3000, -1000, 0, False), ("line", 1000, 3000), ("line", 1000, 1000)]),
    (1, -300, [(2000, 2000), ("line", 4000, 2000), ("arc", 4000, 4000, 0, 1000, False)]),
    (2, -100, [(1500, 500), ("line", 4500, 500), ("arc", 4500, 2500, 0, 1000, True), ("line", 1500, 2500)]),
    (2, -450, [(3000, 1500), ("line", 3000, 2200)]),
]
TOOLS = {1: (6.0, 0.0), 2: (10.0, 0.0)}
STOCK = (-5.0, -5.0, -8.0, 65.0, 50.0, 0.0)


def program(passes):
    """The program's text, in increments, and the tool's XY path of each
    pass in mm (arcs as the drawing takes them: the shorter way about the
    centre that the chord and the radius of I and J give)."""
    lines, paths = ["%"], []
    n, x, y, z = 1, 0, 0, 0
    for tool, level, path in passes:
        (sx, sy), rest = path[0], path[1:]
        # To the pass's start above the stock (the tool change's move there),
        # then straight down.
        lines.append(f"N{n} G1 T{tool} X{sx - x} Y{sy - y} Z{SAFE - z}")
        n, x, y, z = n + 1, sx, sy, SAFE
        lines.append(f"N{n} Z{level - z}")
        n, z = n + 1, level
        points = [(sx / 100, sy / 100)]
        for step in rest:
            if step[0] == "line":
                _, ex, ey = step
                lines.append(f"N{n} G1 X{ex - x} Y{ey - y}")
                points.append((ex / 100, ey / 100))
            else:
                _, ex, ey, i, j, cw = step
                lines.append(f"N{n} G{2 if cw else 3} X{ex - x} Y{ey - y} I{i} J{j}")
                points += arc_points((x / 100, y / 100), (ex / 100, ey / 100), math.hypot(i, j) / 100, cw)[1:]
            n, x, y = n + 1, step[1], step[2]
        lines.append(f"N{n} Z{SAFE - z}")
        n, z = n + 1, SAFE
        paths.append((tool, level / 100, points))
    return "\r\n".join(lines) + "\r\n", paths


def arc_points(start, end, radius, cw, steps=720):
    (sx, sy), (ex, ey) = start, end
    dx, dy = ex - sx, ey - sy
    chord = math.hypot(dx, dy)
    rise = math.sqrt(max(radius * radius - chord * chord / 4, 0))
    side = -rise if cw else rise
    cx, cy = (sx + ex) / 2 - dy / chord * side, (sy + ey) / 2 + dx / chord * side
    a0, a1 = math.atan2(sy - cy, sx - cx), math.atan2(ey - cy, ex - cx)
    sweep = a1 - a0
    if cw:
        while sweep > 0:
            sweep -= 2 * math.pi
    else:
        while sweep < 0:
            sweep += 2 * math.pi
    count = max(2, int(abs(sweep) / (2 * math.pi) * steps))
    return [(cx + radius * math.cos(a0 + sweep * k / count), cy + radius * math.sin(a0 + sweep * k / count))
            for k in range(count + 1)]


def run(work, name, text, arguments):
    path = os.path.join(work, name + ".UP")
    with open(path, "w", newline="") as f:
        f.write(text)
    env = dict(os.environ, LC_ALL="C")
    got = subprocess.run([TRAJECTA, *arguments, path], capture_output=True, env=env)
    out = got.stdout.decode("cp866")
    check(got.returncode == 0, f"{name} {arguments}: status {got.returncode}: {got.stderr.decode('cp866')}")
    return out


def removed(out):
    m = re.search(r"снято всего: ([0-9.]+) куб\. см", out)
    return float(m.group(1)) * 1000 if m else None


def tools_list(tools):
    return ",".join(f"{t}={d:g}/{r:g}" if r else f"{t}={d:g}" for t, (d, r) in tools.items())


def stock_option(s):
    return ",".join(f"{v:g}" for v in s)


def reckoning(work):
    try:
        from shapely.geometry import LineString, Point, box
        from shapely.ops import unary_union
    except ImportError as error:
        print(f"SKIPPED: {error}: apt-get install -y python3-shapely")
        sys.exit(77)
    text, paths = program(PASSES)
    stock = box(STOCK[0], STOCK[1], STOCK[3], STOCK[4])
    regions = []
    for tool, level, points in paths:
        radius = TOOLS[tool][0] / 2
        line = LineString(points) if len(points) > 1 else Point(points[0])
        regions.append((level, line.buffer(radius, resolution=256)))
    levels = sorted({level for level, _ in regions}, reverse=True)
    expected, above = 0.0, 0.0
    for level in levels:
        area = unary_union([r for l, r in regions if l <= level]).intersection(stock).area
        expected += area * (above - level)
        above = level
    for colours in ([], ["-c"]):
        out = run(work, "LEVELS", text, ["-t", tools_list(TOOLS), "--stock", stock_option(STOCK),
                                         "--resolution", "0.05", *colours])
        got = removed(out)
        check(got is not None and abs(got - expected) <= 0.005 * expected,
              f"removed {got} mm3 {colours}, shapely {expected:.1f} mm3")
        print(f"levels {colours}: trajecta {got} mm3, shapely {expected:.1f} mm3")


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


def stl(work):
    try:
        import numpy as np
        from stl import mesh
    except ImportError as error:
        print(f"SKIPPED: {error}: apt-get install -y python3-stl python3-numpy")
        sys.exit(77)
    rounded = [(1, -150, [(1000, 1000), ("line", 5000, 1200), ("arc", 5000, 3200, 0, 1000, False),
                          ("line", 1500, 3000)]),
               (2, -250, [(2000, 2000), ("line", 4000, 2500), ("arc", 2000, 2500, -1000, 0, True)])]
    cases = [("LEVELS", PASSES, TOOLS), ("ROUNDED", rounded, {1: (6.0, 3.0), 2: (8.0, 1.5)})]
    for name, passes, tools in cases:
        text, _ = program(passes)
        out = run(work, name, text, ["-t", tools_list(tools), "--stock", stock_option(STOCK),
                                     "--resolution", "0.25", "-f", "stl"])
        cut = removed(out)
        volume = (STOCK[3] - STOCK[0]) * (STOCK[4] - STOCK[1]) * (STOCK[5] - STOCK[2]) - (cut or 0)
        path = os.path.join(work, name + ".stl")
        got = admesh(path)
        print(f"{name}: {(os.path.getsize(path) - 84) // 50} facets, admesh {got}")
        check(got["Number of parts"] == 1, f"{name}: {got['Number of parts']} parts")
        for field in ("Total disconnected facets", "Degenerate facets", "Edges fixed", "Facets removed",
                      "Facets added", "Facets reversed", "Backwards edges", "Normals fixed"):
            check(got[field] == 0, f"{name}: admesh {field} {got[field]}")
        # The summary's volume is to 0.001 cm3.
        check(got["Volume"] is not None and abs(got["Volume"] - volume) < 1 + 2e-5 * volume,
              f"{name}: admesh volume {got['Volume']}, not {volume}")
        solid = mesh.Mesh.from_file(path)
        v = solid.vectors.astype(np.float64)
        normals = np.cross(v[:, 1] - v[:, 0], v[:, 2] - v[:, 0]).sum(axis=0)
        check(bool(np.all(np.abs(normals) < 1e-6)), f"{name}: numpy-stl: the normals sum to {normals}")
        edges = {}
        for tri in solid.vectors.tolist():
            for k in range(3):
                e = (tuple(tri[k]), tuple(tri[(k + 1) % 3]))
                edges[e] = edges.get(e, 0) + 1
        unmatched = sum(1 for e, n in edges.items() if n != 1 or edges.get((e[1], e[0])) != 1)
        check(unmatched == 0, f"{name}: numpy-stl: {unmatched} edges without their one reverse")
        own, _, _ = solid.get_mass_properties()
        check(abs(own - volume) < 1 + 2e-5 * volume, f"{name}: numpy-stl volume {own}, not {volume}")
        print(f"{name}: stock less the cut {volume:.1f} mm3, admesh {got['Volume']}, numpy-stl {own:.1f}")


with tempfile.TemporaryDirectory() as work:
    {"reckoning": reckoning, "stl": stl}[MODE](work)
if failures:
    sys.exit(1)
print("the cut agrees")

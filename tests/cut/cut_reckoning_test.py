#!/usr/bin/python3
"""The cut's heights and volumes against reckonings of the tests' own.

cut_reckoning_test.py CUT_PROBE

- Flat tools at constant Z levels with upright plunges: the removed volume
  is the sum over the levels of the area of the union of the moves' regions
  reached at or below the level (the path grown by the radius, by shapely)
  times the height to the level above; within 0.5%.
- Ball and bull-nose tools on level moves and flat arcs: the height of
  every cell from its distance to each move (numpy), to 1e-9 mm.
- Ramps and helices: no cell below numpy's dense samples of the move, none
  far above them.
"""
import math
import os
import subprocess
import sys
import tempfile

try:
    import numpy as np
    from shapely.geometry import LineString, Point, box
    from shapely.ops import unary_union
except ImportError as error:
    print(f"SKIPPED: {error}: apt-get install -y python3-numpy python3-shapely")
    sys.exit(77)

PROBE = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(lines, work, name):
    path = os.path.join(work, name + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    out = subprocess.run([PROBE, path, os.path.join(work, name)], capture_output=True, text=True, check=True)
    nx, ny, removed = out.stdout.split()
    heights = np.fromfile(os.path.join(work, name + ".f64"), dtype="<f8").reshape(int(ny), int(nx))
    return heights, float(removed)


def arc_points(cx, cy, r, a0, sweep, n=721):
    """The arc from angle a0 (degrees) turning by sweep, as points."""
    t = np.radians(a0 + sweep * np.linspace(0, 1, n))
    return np.column_stack([cx + r * np.cos(t), cy + r * np.sin(t)])


def arc_line(x, y, z0, z1, cx, cy, r, a0, sweep):
    pts = arc_points(cx, cy, r, a0, sweep, 3)
    turn = "cw" if sweep < 0 else "ccw"
    return (f"arc {pts[0][0]!r} {pts[0][1]!r} {z0} {pts[-1][0]!r} {pts[-1][1]!r} {z1} {cx} {cy} {r} {turn}")


# ---- A 2.5D part: flat tools at levels, plunges between them.

def pocket_moves():
    """(lines for the probe, [(level, shapely region)])."""
    stock = (0, 0, -12, 60, 40, 0)
    lines = [f"stock {' '.join(map(str, stock))}", "cell 0.1"]
    regions = []
    r = 3.0
    lines.append("tool 6 0")
    path = [(8, 8), (52, 8), (52, 32), (8, 32), (8, 14), (46, 14), (46, 26), (14, 26), (14, 20), (40, 20)]
    for level in (-1.5, -3.0, -4.25):
        x, y = path[0]
        lines.append(f"line {x} {y} 5 {x} {y} {level}")  # a plunge from above the stock
        regions.append((level, Point(x, y).buffer(r, 256)))
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            lines.append(f"line {ax} {ay} {level} {bx} {by} {level}")
            regions.append((level, LineString([(ax, ay), (bx, by)]).buffer(r, 256)))
        lines.append(f"line {path[-1][0]} {path[-1][1]} {level} {path[-1][0]} {path[-1][1]} 5")
    # Arcs at a deeper level, half a circle each way, one over the stock's edge.
    lines.append("tool 10 0")
    for cx, cy, rad, a0, sweep, level in ((30, 20, 8, 0, 180, -6), (30, 20, 8, 180, -135, -6),
                                          (55, 5, 6, 90, 270, -2.5)):
        pts = arc_points(cx, cy, rad, a0, sweep)
        lines.append(f"line {pts[0][0]!r} {pts[0][1]!r} 5 {pts[0][0]!r} {pts[0][1]!r} {level}")
        regions.append((level, Point(pts[0]).buffer(5, 256)))
        lines.append(arc_line(0, 0, level, level, cx, cy, rad, a0, sweep))
        regions.append((level, LineString(pts).buffer(5, 256)))
    return stock, lines, regions


def check_pocket(work):
    stock, lines, regions = pocket_moves()
    heights, removed = run(lines, work, "pocket")
    body = box(stock[0], stock[1], stock[3], stock[4])
    levels = sorted({level for level, _ in regions}, reverse=True)
    volume, above = 0.0, stock[5]
    for level in levels:
        area = unary_union([g for z, g in regions if z <= level]).intersection(body).area
        volume += (above - level) * area
        above = level
    error = abs(removed - volume) / volume
    print(f"pocket: removed {removed:.3f} mm3, shapely {volume:.3f} mm3, {100 * error:.3f}%")
    check(error < 0.005, f"pocket volume {removed} vs {volume}")
    check(abs(float(np.sum(stock[5] - heights)) * 0.01 - removed) < 1e-7 * removed, "pocket heights sum")


# ---- Ball and bull-nose tools: heights from the distances.

def lift(d, diameter, corner):
    big, flat = diameter / 2, diameter / 2 - corner
    x = np.clip(d - flat, 0, None)
    h = corner - np.sqrt(np.clip(corner * corner - x * x, 0, None))
    return np.where(d <= big, h, np.inf)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = np.clip(((px - ax) * dx + (py - ay) * dy) / length2, 0, 1) if length2 > 0 else 0
    return np.hypot(px - (ax + t * dx), py - (ay + t * dy))


def arc_distance(px, py, cx, cy, r, a0, sweep):
    """The distance to the arc: to the circle where the point's angle is
    within the arc's, else to the nearer end."""
    ang = np.degrees(np.arctan2(py - cy, px - cx))
    rel = np.mod((ang - a0) * np.sign(sweep), 360)
    inside = rel <= abs(sweep)
    ends = arc_points(cx, cy, r, a0, sweep, 2)
    to_ends = np.minimum(np.hypot(px - ends[0][0], py - ends[0][1]), np.hypot(px - ends[1][0], py - ends[1][1]))
    return np.where(inside, np.abs(np.hypot(px - cx, py - cy) - r), to_ends)


def check_level_tools(work):
    stock = (-20, -15, -30, 20, 15, 0)
    cell = 0.25
    nx, ny = 160, 120
    px = stock[0] + (np.arange(nx) + 0.5) * cell
    py = stock[1] + (np.arange(ny) + 0.5) * cell
    X, Y = np.meshgrid(px, py)
    for diameter, corner in ((8, 4), (10, 2), (6, 1.5)):
        lines = [f"stock {' '.join(map(str, stock))}", f"cell {cell}", f"tool {diameter} {corner}"]
        expect = np.full((ny, nx), float(stock[5]))
        segments = [((-15, -10), (12, 9), -2.0), ((-14, 8), (16, -3), -3.5), ((3, 3), (3, 3), -4.0)]
        for (ax, ay), (bx, by), z in segments:
            lines.append(f"line {ax} {ay} {z} {bx} {by} {z}")
            expect = np.minimum(expect, z + lift(segment_distance(X, Y, ax, ay, bx, by), diameter, corner))
        for cx, cy, r, a0, sweep, z in ((0, 0, 9, 30, 200, -1.25), (5, -4, 6.5, -40, -280, -2.75)):
            lines.append(arc_line(0, 0, z, z, cx, cy, r, a0, sweep))
            expect = np.minimum(expect, z + lift(arc_distance(X, Y, cx, cy, r, a0, sweep), diameter, corner))
        expect = np.clip(expect, stock[2], stock[5])
        heights, removed = run(lines, work, f"level_{diameter}_{corner}")
        worst = float(np.max(np.abs(heights - expect)))
        print(f"tool {diameter}/{corner} level moves and arcs: worst cell {worst:.2e} mm")
        check(worst < 1e-9, f"tool {diameter}/{corner}: heights differ by {worst}")
        summed = float(np.sum(stock[5] - heights)) * cell * cell
        check(abs(summed - removed) < 1e-7 * removed, f"level removed volume {removed} vs {summed}")


# ---- Ramps and helices: dense samples bound the heights.

def check_ramps(work):
    stock = (-20, -15, -30, 20, 15, 0)
    cell = 0.3
    nx, ny = 134, 100
    px = stock[0] + (np.arange(nx) + 0.5) * cell
    py = stock[1] + (np.arange(ny) + 0.5) * cell
    X, Y = np.meshgrid(px, py)
    n = 4000
    for diameter, corner in ((8, 4), (10, 2), (6, 0)):
        lines = [f"stock {' '.join(map(str, stock))}", f"cell {cell}", f"tool {diameter} {corner}"]
        sampled = np.full((ny, nx), float(stock[5]))
        tips = []
        for a, b in (((-15, -10, -1), (12, 9, -6)), ((-14, 8, -7), (16, -3, -2)), ((2, 2, -1), (2.5, 1, -9))):
            lines.append(f"line {' '.join(map(str, a))} {' '.join(map(str, b))}")
            t = np.linspace(0, 1, n)[:, None]
            tips.append(np.array(a) + t * (np.array(b) - np.array(a)))
        for cx, cy, r, a0, sweep, z0, z1 in ((0, 0, 9, 30, 200, -1, -5), (5, -4, 2, 10, -300, -3, -8)):
            lines.append(arc_line(0, 0, z0, z1, cx, cy, r, a0, sweep))
            pts = arc_points(cx, cy, r, a0, sweep, n)
            tips.append(np.column_stack([pts, np.linspace(z0, z1, n)]))
        for path in tips:
            for x, y, z in path:
                near = (np.abs(px - x) <= diameter / 2 + cell)[None, :] & (np.abs(py - y) <= diameter / 2 + cell)[:, None]
                d = np.hypot(X[near] - x, Y[near] - y)
                sampled[near] = np.minimum(sampled[near], z + lift(d, diameter, corner))
        sampled = np.clip(sampled, stock[2], stock[5])
        heights, _ = run(lines, work, f"ramp_{diameter}_{corner}")
        below = float(np.max(heights - sampled))
        above = sampled - heights
        print(f"tool {diameter}/{corner} ramps and helices: at most {below:.1e} mm over the samples, "
              f"{float(np.percentile(above, 99.9)):.1e} mm under them (99.9%)")
        check(below < 1e-9, f"tool {diameter}/{corner}: a cell above the samples by {below}")
        check(float(np.percentile(above, 99.9)) < 0.01, f"tool {diameter}/{corner}: cells far below the samples")


with tempfile.TemporaryDirectory() as work:
    check_pocket(work)
    check_level_tools(work)
    check_ramps(work)
if failures:
    sys.exit(1)
print("all reckonings agree")

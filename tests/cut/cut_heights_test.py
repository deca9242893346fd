#!/usr/bin/python3
"""Ball and bull-nose cuts of whole programs against a height field of the
test's own, cell for cell.

cut_heights_test.py TRAJECTA GENERATE_PROGRAM EXAMPLES WORK_DIR

trajecta cuts each program (generated ones, the examples, a hand-written
one with ramps, plunges, helices and arcs both ways, a tool change whose
move cuts followed by an arc, dwells with Y and Z followed by a line and
an arc, an arc the drawing cannot draw, an XZ arc) with ball and bull-nose
tools and writes the DXF, the page and the STL. The test rebuilds the
tool's path from what those files hold, not from the program:

- the reader's position after each block, from the page's data (its
  `metadata class="p"`); each block that moves goes from the position
  before it to the one after it;
- the block's element in the DXF (the page's top view names its block):
  a LINE is straight; an ARC gives the radius, the centre and the turning
  direction, Z going linearly along it from the one position to the other.
  Where the drawing leaves the positions (the line or arc after a dwell's
  Y or Z, the arc after a tool change's block, drawn from where the
  drawing stood) the ARC's radius and direction are kept and its centre
  is taken from the positions, the shorter way;
- the moves the drawing leaves out (the page's `path class="lo"`: a tool
  change's own, a dwell's Y or Z, an XZ or YZ arc) and the blocks not drawn
  (an arc that cannot be drawn): straight;
- the tool of a move from the DXF's layer (T<tool>_<n>); a tool change's
  block (the page's note of it) is made by the next layer's tool, any other
  block left out by the tool before it.

One case the outputs cannot give back: an arc after a tool change or a
dwell that the drawing cannot draw from where it stood but that the
positions allow (the cut takes it as an arc): the outputs hold no radius
for it. The hand-written program keeps clear of it (its N18 can be drawn
from either start); a generated program with one would fail here.

Its heights: numpy samples every move densely (at most cell/20 apart) and
takes, at each cell centre, the lowest height of the tool's lower surface
over the samples (U, a height the tool does reach) and a bound below what
the tool can reach between samples (L: the surface lowered and widened by
half the samples' spacing). trajecta's heights, read back from the STL's top
facets (a cell without one is cut through to the bottom), must lie between
them: h <= U + 1e-9 and h >= L - 1e-9, both clipped to the stock. The STL
holds single floats: both bounds are widened by the rounding of a float,
6e-8 of the height.

The outputs hold positions to 0.01 mm and radii to 0.001 mm: exact for the
hand-written program and the examples, whose words are whole hundredths and
whose arcs' radii are whole thousandths; the generated programs have words
of half a hundredth and radii of any length, which the outputs cannot give
back, so for them both bounds are widened by 0.005 mm (a position) and, for
an arc, by how far an arc of a radius 0.0005 mm longer or shorter between
the same ends strays from the drawn one.

Exit status 0 when every cell lies between the bounds, 1 when one does
not, 77 (skipped) without ezdxf or numpy.
"""
import math
import os
import re
import shutil
import subprocess
import sys
import warnings

warnings.simplefilter("ignore")
try:
    import ezdxf
    import numpy as np
except ImportError as error:
    print(f"SKIPPED: {error}: apt-get install -y python3-ezdxf python3-numpy")
    sys.exit(77)

TRAJECTA, GENERATE, EXAMPLES, WORK = sys.argv[1:5]
failures = []

# Ramps, plunges, a helix, arcs both ways (N4 one the drawing cannot draw:
# its radius is half its chord only to more decimals than the script's), a
# dwell with Y and Z and a line after it, a tool change whose move cuts and
# an arc after it, a dwell with Z and a clockwise arc after it, an XZ arc,
# a G0 through the stock.
HAND = """%
N1 G1 T1 X1000 Y1000 Z200
N2 Z-300
N3 X2000 Z-200
N4 G2 X1000 Y1000 I500 J500
N5 G3 X-1000 Y1000 I0 J1000 Z-100
N6 G4 X100 Y300 Z-50
N7 G1 X500
N8 T2 X-1500 Y-500 Z-100
N9 G3 X1000 Y0 I500 J0
N10 G1 Y-1000
N11 G4 Z-100
N12 G2 X-800 Y0 I-400 J0
N13 G1 Z500
N14 G18 G2 X-600 Z-700 I-300 J0
N15 G17 G1 Y-600
N16 G0 X1200 Y300 Z-20
N17 T1 X-300 Y1200
N18 G2 X-600 Y-600 I600 J-800 Z-150
N19 G1 Z800
"""

# (name, source, tools of the tools used in turn, cell mm, exact outputs)
PROGRAMS = [
    ("HAND", HAND, [(8, 4), (10, 2)], 0.2, True),
    ("PLATE", "PLATE.UP", [(8, 4)], 0.25, True),
    ("POCKET", "POCKET.UP", [(10, 2)], 0.25, True),
    ("GEN1", (1500, 1), [(8, 4), (10, 2), (6, 1.5)], 0.5, False),
    ("GEN2", (1500, 2), [(10, 2), (8, 4), (6, 1.5)], 0.5, False),
]


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def trajecta(arguments, program):
    got = subprocess.run([TRAJECTA, *arguments, program], capture_output=True, env=dict(os.environ, LC_ALL="C"))
    out = got.stdout.decode("cp866")
    if got.returncode != 0:
        raise RuntimeError(f"{program} {arguments}: status {got.returncode}: {got.stderr.decode('cp866')}")
    return out


# ---- What the outputs hold.

def tool_of(layer):
    m = re.fullmatch(r"T(\d+)_\d+", layer.upper())
    return int(m.group(1)) if m else 0


def page_section(html, name):
    start = html.index(f'<figure id="{name}">')
    return html[start:html.index("</figure>", start)]


def read_page(html):
    """(positions {block: (x, y, z)}, blocks of the top view's elements in
    order, left-out moves {block: [path d, ...]}, tool-change blocks)."""
    positions = {}
    for data in re.findall(r'<metadata class="p">([^<]*)</metadata>', page_section(html, "top")):
        for item in data.split(";"):
            b, x, y, z = item.split()
            positions[int(b)] = (float(x), float(y), float(z))
    top = page_section(html, "top")
    blocks = [int(b) for b in re.findall(r'<path data-b="(\d+)"', top)]
    left_out = {}
    for view in ("top", "front", "side"):
        for b, d in re.findall(r'<path class="lo" data-m="(\d+)" d="([^"]*)"', page_section(html, view)):
            left_out.setdefault(int(b), []).append((view, d))
    changes = {int(b) for b, text in re.findall(r'<li data-b="(\d+)"[^>]*>([^<]*)</li>', html)
               if "смена инструмента:" in text}
    return positions, blocks, left_out, changes


def arc_of(e):
    """A DXF ARC as (centre x, y, radius, the ccw start point, the ccw end
    point)."""
    c, r = e.dxf.center, e.dxf.radius
    a0, a1 = math.radians(e.dxf.start_angle), math.radians(e.dxf.end_angle)
    return (c.x, c.y, r, (c.x + r * math.cos(a0), c.y + r * math.sin(a0)),
            (c.x + r * math.cos(a1), c.y + r * math.sin(a1)))


def near(a, b, tolerance=0.006):
    return math.hypot(a[0] - b[0], a[1] - b[1]) <= tolerance


def centre_between(f, t, radius, clockwise):
    """The centre of the shorter arc of `radius` from f to t turning as
    asked, or None where the radius is short of half the chord."""
    dx, dy = t[0] - f[0], t[1] - f[1]
    chord = math.hypot(dx, dy)
    if chord == 0 or radius < chord / 2 - 1e-12:
        return None
    rise = math.sqrt(max(radius * radius - chord * chord / 4, 0))
    side = -rise if clockwise else rise
    return ((f[0] + t[0]) / 2 - dy / chord * side, (f[1] + t[1]) / 2 + dx / chord * side)


def arc_stray(f, t, radius, clockwise, centre, change=0.0005):
    """How far the arcs of radii radius ± change between f and t stray
    from the one about `centre`."""
    worst = 0.0
    for r in (radius - change, radius + change):
        other = centre_between(f, t, r, clockwise) or ((f[0] + t[0]) / 2, (f[1] + t[1]) / 2)
        pts, _ = arc_samples(f, t, other, clockwise, 400)
        # The distance of each to the drawn circle, a bound on the distance
        # to the drawn arc near its own points.
        worst = max(worst, float(np.max(np.abs(np.hypot(pts[:, 0] - centre[0], pts[:, 1] - centre[1]) - radius))))
        worst = max(worst, math.hypot(other[0] - centre[0], other[1] - centre[1]) + change)
    return worst


def arc_samples(f, t, centre, clockwise, n):
    a0 = math.atan2(f[1] - centre[1], f[0] - centre[0])
    a1 = math.atan2(t[1] - centre[1], t[0] - centre[0])
    sweep = a1 - a0
    if clockwise:
        while sweep > 0:
            sweep -= 2 * math.pi
    else:
        while sweep < 0:
            sweep += 2 * math.pi
    r = math.hypot(f[0] - centre[0], f[1] - centre[1])
    s = np.linspace(0, 1, n)
    return np.column_stack([centre[0] + r * np.cos(a0 + sweep * s), centre[1] + r * np.sin(a0 + sweep * s)]), r * abs(
        sweep)


def path_of(entities, html, exact):
    """The moves as the outputs give them: [(tool, kind, from, to, arc or
    None, extra stray)], and counts of what the drawing left."""
    positions, blocks, left_out, changes = read_page(html)
    check(len(blocks) == len(entities), f"{len(blocks)} elements in the top view, {len(entities)} DXF entities")
    element = dict(zip(blocks, entities))
    moving = sorted(set(positions) | set(element) | set(left_out))
    layers_after = sorted((b, tool_of(e.dxf.layer)) for b, e in element.items())
    moves, counts = [], {"line": 0, "arc": 0, "left out": 0, "not drawn": 0, "drawn elsewhere": 0}
    at = positions.get(0, (0.0, 0.0, 0.0))
    tool = None
    position_error = 0.0 if exact else 0.005
    for b in moving:
        if b == 0:
            continue
        to = positions.get(b, at)
        e = element.get(b)
        if e is not None:
            tool = tool_of(e.dxf.layer)
        elif b in changes:
            following = [t for k, t in layers_after if k > b]
            check(bool(following), f"block {b}: a tool change with no element after it")
            tool = following[0] if following else 0
        elif tool is None:
            tool = 0  # the tool before the first T word
        arc, stray = None, position_error
        if e is not None and e.dxftype() == "ARC":
            cx, cy, r, start, end = arc_of(e)
            clockwise = near(start, to) and not near(end, to)
            drawn_from = end if clockwise else start
            check(near(end if not clockwise else start, to), f"block {b}: the ARC does not end at the position")
            if near(drawn_from, at):
                centre = (cx, cy)
            else:
                counts["drawn elsewhere"] += 1
                centre = centre_between(at, to, r, clockwise)
            if centre is not None:
                arc = (centre, clockwise)
                if not exact:
                    stray += arc_stray(at, to, r, clockwise, centre)
            counts["arc"] += 1
        elif e is not None:
            s, t = e.dxf.start, e.dxf.end
            check(near((t.x, t.y), to) and abs(t.z - to[2]) < 0.006, f"block {b}: the LINE does not end at the position")
            if not (near((s.x, s.y), at) and abs(s.z - at[2]) < 0.006):
                counts["drawn elsewhere"] += 1
            counts["line"] += 1
        elif b in left_out:
            counts["left out"] += 1
            for view, d in left_out[b]:
                h0, v0, h1, v1 = map(float, re.findall(r"-?\d+(?:\.\d+)?", d))
                pick = {"top": (0, 1), "front": (0, 2), "side": (1, 2)}[view]
                check(abs(h0 - at[pick[0]]) < 0.006 and abs(v0 - at[pick[1]]) < 0.006
                      and abs(h1 - to[pick[0]]) < 0.006 and abs(v1 - to[pick[1]]) < 0.006,
                      f"block {b}: the {view} view's left-out move {d} is not {at} to {to}")
        elif to != at:
            counts["not drawn"] += 1
        else:
            continue
        moves.append((tool, at, to, arc, stray))
        at = to
    return moves, counts


# ---- The test's own heights.

def lift(d, radius, corner):
    """The height of a tool's lower surface over its tip at distance d
    from its axis; inf beyond its radius."""
    x = np.clip(d - (radius - corner), 0, None)
    h = corner - np.sqrt(np.clip(corner * corner - x * x, 0, None))
    return np.where(d <= radius, h, np.inf)


def samples(move, step):
    """The move's tip at most `step` apart, and their spacing."""
    _, f, t, arc, _ = move
    if arc is None:
        length = math.dist(f, t)
        n = max(2, int(math.ceil(length / step)) + 1)
        s = np.linspace(0, 1, n)[:, None]
        pts = np.array(f) + s * (np.array(t) - np.array(f))
        return pts, length / (n - 1)
    centre, clockwise = arc
    _, length = arc_samples(f, t, centre, clockwise, 2)
    length = math.hypot(length, t[2] - f[2])
    n = max(2, int(math.ceil(length / step)) + 1)
    xy, _ = arc_samples(f, t, centre, clockwise, n)
    return np.column_stack([xy, np.linspace(f[2], t[2], n)]), length / (n - 1)


def reckon(moves, tools, stock, cell, nx, ny):
    """(U, L): the lowest heights over the samples, and a bound below the
    sweep's."""
    x0, y0, z0, x1, y1, z1 = stock
    px = x0 + (np.arange(nx) + 0.5) * cell
    py = y0 + (np.arange(ny) + 0.5) * cell
    upper = np.full((ny, nx), np.inf)
    lower = np.full((ny, nx), np.inf)
    step = cell / 20
    for move in moves:
        tool, stray = move[0], move[4]
        diameter, corner = tools[tool]
        radius = diameter / 2
        pts, spacing = samples(move, step)
        gap = spacing / 2
        reach = radius + gap + stray
        chunk = max(1, int(radius / step))
        for k in range(0, len(pts), chunk):
            part = pts[k:k + chunk]
            i0 = max(0, int(np.floor((part[:, 0].min() - reach - x0) / cell - 0.5)))
            i1 = min(nx, int(np.ceil((part[:, 0].max() + reach - x0) / cell + 0.5)) + 1)
            j0 = max(0, int(np.floor((part[:, 1].min() - reach - y0) / cell - 0.5)))
            j1 = min(ny, int(np.ceil((part[:, 1].max() + reach - y0) / cell + 0.5)) + 1)
            if i0 >= i1 or j0 >= j1:
                continue
            d = np.hypot(px[None, i0:i1, None] - part[None, None, :, 0], py[j0:j1, None, None] - part[None, None, :, 1])
            z = part[None, None, :, 2]
            # Beside a sample the true path may be `stray` away (what the
            # outputs round) and, between samples, half the spacing.
            u = np.min(z + stray + lift(d + stray, radius, corner), axis=2)
            low = np.min(z - gap - stray + lift(np.clip(d - gap - stray, 0, None), radius, corner), axis=2)
            upper[j0:j1, i0:i1] = np.minimum(upper[j0:j1, i0:i1], u)
            lower[j0:j1, i0:i1] = np.minimum(lower[j0:j1, i0:i1], low)
    return np.clip(upper, z0, z1), np.clip(lower, z0, z1)


# ---- trajecta's heights, from the STL.

def stl_heights(path, stock, cell, nx, ny):
    x0, y0, z0 = stock[0], stock[1], stock[2]
    with open(path, "rb") as f:
        f.seek(80)
        count = int(np.frombuffer(f.read(4), "<u4")[0])
        facets = np.frombuffer(f.read(50 * count), np.dtype([("n", "<f4", 3), ("v", "<f4", (3, 3)), ("a", "<u2")]))
    v = facets["v"].astype(np.float64)
    normal = np.cross(v[:, 1] - v[:, 0], v[:, 2] - v[:, 0])
    top = (normal[:, 2] > 0) & (v[:, 0, 2] == v[:, 1, 2]) & (v[:, 1, 2] == v[:, 2, 2]) & (v[:, 0, 2] > z0)
    heights = np.full((ny, nx), np.nan)
    tri = v[top]
    lo = np.floor((tri[:, :, :2].min(axis=1) - (x0, y0)) / cell - 0.5).astype(int) + 1
    hi = np.floor((tri[:, :, :2].max(axis=1) - (x0, y0)) / cell - 0.5).astype(int)
    slack = 1e-4 * cell
    for t, (i0, j0), (i1, j1) in zip(tri, lo, hi):
        i0, j0, i1, j1 = max(i0, 0), max(j0, 0), min(i1, nx - 1), min(j1, ny - 1)
        if i0 > i1 or j0 > j1:
            continue
        X, Y = np.meshgrid(x0 + (np.arange(i0, i1 + 1) + 0.5) * cell, y0 + (np.arange(j0, j1 + 1) + 0.5) * cell)
        inside = np.ones(X.shape, bool)
        for a, b in ((0, 1), (1, 2), (2, 0)):
            ax, ay, bx, by = t[a, 0], t[a, 1], t[b, 0], t[b, 1]
            inside &= (bx - ax) * (Y - ay) - (by - ay) * (X - ax) >= -slack * math.hypot(bx - ax, by - ay)
        block = heights[j0:j1 + 1, i0:i1 + 1]
        clash = inside & ~np.isnan(block) & (block != t[0, 2])
        check(not clash.any(), f"{path}: a cell under two top facets of different heights")
        block[inside] = t[0, 2]
    # A cell cut through to the bottom is a hole: no top facet over it.
    return np.where(np.isnan(heights), z0, heights)


# ---- Each program.

def stock_of(out):
    m = re.search(r"заготовка: X от (\S+) до (\S+), Y от (\S+) до (\S+), Z от (\S+) до (\S+)", out)
    x0, x1, y0, y1, z0, z1 = map(float, m.groups())
    # Whole millimetres about the default stock, a cell over each side.
    return (math.floor(x0), math.floor(y0), math.floor(z0), math.ceil(x1), math.ceil(y1), 0.0)


def run(name, source, shapes, cell, exact):
    program = os.path.join(WORK, name + ".UP")
    if isinstance(source, tuple):
        subprocess.run([GENERATE, str(source[0]), str(source[1]), program], check=True)
    elif source.endswith(".UP"):
        shutil.copyfile(os.path.join(EXAMPLES, source), program)
    else:
        with open(program, "w", newline="") as f:
            f.write(source.replace("\n", "\r\n"))
    first = trajecta(["-t", "10"], program)
    used = [int(t) for t in re.findall(r"фреза T(\d+),", first)]
    tools = {t: shapes[k % len(shapes)] for k, t in enumerate(used)}
    stock = stock_of(first)
    listed = ",".join(f"{t}={d:g}/{r:g}" for t, (d, r) in tools.items())
    out = trajecta(["-c", "-t", listed, "--stock", ",".join(f"{v:g}" for v in stock), "--resolution", f"{cell:g}",
                    "-f", "dxf,html,stl"], program)
    base = os.path.join(WORK, name)
    entities = list(ezdxf.readfile(base + ".dxf").modelspace())
    with open(base + ".html", encoding="utf-8") as f:
        html = f.read()
    moves, counts = path_of(entities, html, exact)
    # trajecta reads the stock's corners, the cell and the tools' sizes in
    # single floats, as it reads the start point: the grid is of those.
    cell = float(np.float32(cell))
    stock = tuple(float(np.float32(v)) for v in stock)
    nx = int(math.ceil((stock[3] - stock[0]) / cell - 1e-9))
    ny = int(math.ceil((stock[4] - stock[1]) / cell - 1e-9))
    upper, lower = reckon(moves, tools, stock, cell, nx, ny)
    got = stl_heights(base + ".stl", stock, cell, nx, ny)
    single = np.abs(upper) * 2.0 ** -23 + 1e-9
    over = got - upper - single
    under = lower - got - single
    cut = upper < stock[5]
    print(f"{name}: -t {listed}, {nx}x{ny} cells of {cell} mm, {len(moves)} moves ({counts}); "
          f"trajecta at most {float(np.max(got - upper)):.1e} mm over the samples, "
          f"{float(np.max(upper - got)):.1e} mm under them, {float(np.max(under + single)):.1e} mm under the "
          f"bound; {int(np.sum(cut))} cells cut")
    check(float(np.max(over)) <= 0, f"{name}: {int(np.sum(over > 0))} cells over the samples, "
          f"by up to {float(np.max(over)):.3e} mm, first at {np.argwhere(over > 0)[:3].tolist()}")
    check(float(np.max(under)) <= 0, f"{name}: {int(np.sum(under > 0))} cells under the bound, "
          f"by up to {float(np.max(under)):.3e} mm, first at {np.argwhere(under > 0)[:3].tolist()}")
    check(bool(np.any(cut)), f"{name}: nothing cut")
    # The summary's volume (to 0.001 cm3) is what the STL's heights leave.
    wx = np.diff(np.minimum(stock[0] + np.arange(nx + 1) * cell, stock[3]))
    wy = np.diff(np.minimum(stock[1] + np.arange(ny + 1) * cell, stock[4]))
    left = float(np.sum((stock[5] - got) * wy[:, None] * wx[None, :]))
    summary = float(re.search(r"снято всего: ([0-9.]+) куб\. см", out).group(1)) * 1000
    check(abs(left - summary) <= 0.5 + 1e-6 * summary, f"{name}: the STL leaves {left:.3f} mm3, the summary {summary}")


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    for program in PROGRAMS:
        run(*program)
    if failures:
        return 1
    print("every cell between the samples and the bound below them")
    return 0


sys.exit(main())

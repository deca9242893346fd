"""The preview page draws the DXF's drawing, element for element.

trajecta writes the DXF and the page of each program (the fixtures, and
generated programs of both editions, colours by tool on and off, one longer
than the blocks the page shows one by one); ezdxf reads the DXF. The page's
top view must hold the DXF's entities in their order, each an L for a LINE
and an A for an ARC, on the same layer and in the same colour, with the same
ends (an ARC's as its centre, radius and angles give them, the page's in the
direction the tool went) and radius; its front and side views each element's
shadow: a line's ends, an arc's stretch at its height.

Usage: /usr/bin/python3 page_vs_dxf.py TRAJECTA GENERATE_PROGRAM FIXTURES WORK_DIR
Exit status 0 when every page agrees, 1 when one does not, 77 (skipped)
without ezdxf (apt-get install -y python3-ezdxf).
"""
import math
import os
import re
import shutil
import subprocess
import sys

try:
    import ezdxf
    from ezdxf.math import ConstructionArc
except ImportError:
    print("SKIPPED: no ezdxf: apt-get install -y python3-ezdxf")
    sys.exit(77)

TRAJECTA, GENERATE, FIXTURES, WORK = sys.argv[1:5]

PROGRAMS = [
    ("worked", os.path.join(FIXTURES, "worked_example.up"), ["-c", "-s", "0,0,1.5"]),
    ("worked1", os.path.join(FIXTURES, "worked_example.up"), ["-e", "1", "-c", "-s", "0,0,1.5"]),
    ("marks", os.path.join(FIXTURES, "..", "html", "marks.up"), ["-c"]),
    ("gen1", (40000, 1), ["-c"]),
    ("gen2", (40000, 2), ["-e", "1"]),
    ("gen3", (40000, 3), ["-e", "1", "-c", "-s", "3.5,-2,10"]),
    ("gen4", (100000, 4), []),
    ("long", (1300000, 6), ["-c"]),
]

NUMBER = r"-?\d+(?:\.\d+)?"
COMMAND = re.compile(r"([MLA])((?:" + NUMBER + r"| )+)")


def view(html, name):
    """The groups of a view's drawing: (layer, colour, [path d, ...])."""
    figure = html[html.index('<figure id="%s">' % name):]
    drawing = figure[figure.index('<g class="dr"'):figure.index('<g class="mk"')]
    groups = []
    for group in re.finditer(r'<g class="L(\S+) c(\d+)">(.*?)</g>', drawing, re.S):
        paths = re.findall(r' d="([^"]*)"', group.group(3))
        groups.append((group.group(1), int(group.group(2)), paths))
    return groups


def elements(groups):
    """Each element of a view: (layer, colour, command, start, rest)."""
    out = []
    for layer, colour, paths in groups:
        for d in paths:
            at = None
            for letter, numbers in COMMAND.findall(d):
                values = [float(v) for v in re.findall(NUMBER, numbers)]
                if letter == "M":
                    at = (values[0], values[1])
                    continue
                end = (values[-2], values[-1])
                out.append((layer, colour, letter, at, values))
                at = end
    return out


def close(a, b, tolerance=1e-9, absolute=0.0):
    return all(abs(x - y) <= absolute + tolerance * max(1.0, abs(x), abs(y)) for x, y in zip(a, b))


def check(name, options, source):
    up = os.path.join(WORK, name + ".up")
    if isinstance(source, tuple):
        subprocess.run([GENERATE, str(source[0]), str(source[1]), up], check=True)
    else:
        shutil.copyfile(source, up)
    subprocess.run([TRAJECTA, "-q", "-f", "dxf,html"] + options + [up], check=True)
    entities = [e for e in ezdxf.readfile(os.path.join(WORK, name + ".dxf")).modelspace()]
    with open(os.path.join(WORK, name + ".html"), encoding="utf-8") as f:
        html = f.read()
    problems = []
    top = elements(view(html, "top"))
    shadows = [elements(view(html, "front")), elements(view(html, "side"))]
    for got in [top] + shadows:
        if len(got) != len(entities):
            problems.append("%d elements, the DXF has %d entities" % (len(got), len(entities)))
            return problems
    for k, e in enumerate(entities):
        layer, colour, letter, start, values = top[k]
        where = "element %d" % k
        # The DXF's layers are the script's in capitals, as AutoCAD R14
        # keeps them.
        if layer.upper() != e.dxf.layer:
            problems.append("%s: layer %s, the DXF's %s" % (where, layer, e.dxf.layer))
        if colour != (7 if e.dxf.color == 256 else e.dxf.color):
            problems.append("%s: colour %d, the DXF's %d" % (where, colour, e.dxf.color))
        end = (values[-2], values[-1])
        if e.dxftype() == "LINE":
            ends = [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
            if letter != "L" or start != ends[0] or end != ends[1]:
                problems.append("%s: %s %s %s, the DXF's LINE %s" % (where, letter, start, end, ends))
            # The shadows: (x, z) and (y, z) of its ends.
            front = [(e.dxf.start.x, e.dxf.start.z), (e.dxf.end.x, e.dxf.end.z)]
            side = [(e.dxf.start.y, e.dxf.start.z), (e.dxf.end.y, e.dxf.end.z)]
        else:
            c, r = e.dxf.center, e.dxf.radius
            arc = ConstructionArc((c.x, c.y), r, e.dxf.start_angle, e.dxf.end_angle)
            ends = [tuple(arc.start_point), tuple(arc.end_point)]
            clockwise = values[4] == 0
            if clockwise:
                ends.reverse()
            if (letter != "A" or values[0] != r or values[1] != r or not close(start, ends[0])
                    or not close(end, ends[1])):
                problems.append("%s: %s %s %s, the DXF's ARC %s r %s" % (where, letter, start, values, ends, r))
            box = arc.bounding_box
            front = [(box.extmin.x, c.z), (box.extmax.x, c.z)]
            side = [(box.extmin.y, c.z), (box.extmax.y, c.z)]
        # An arc's shadow ends where its sweep is farthest out, to 0.001 mm.
        near = 0.0005 if e.dxftype() == "ARC" else 0.0
        for v, expected in ((0, front), (1, side)):
            s_layer, s_colour, s_letter, s_start, s_values = shadows[v][k]
            got = [s_start, (s_values[-2], s_values[-1])]
            if s_letter != "L" or (s_layer, s_colour) != (layer, colour) or not close(got[0], expected[0], 1e-9, near) \
                    or not close(got[1], expected[1], 1e-9, near):
                problems.append("%s, %s view: %s, the DXF's %s" % (where, ("front", "side")[v], got, expected))
        if len(problems) > 10:
            break
    return problems


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    failed = 0
    for name, source, options in PROGRAMS:
        problems = check(name, options, source)
        print(("ok      " if not problems else "FAILED  ") + name)
        for p in problems[:10]:
            print("        " + p)
        failed += bool(problems)
    print("%d of %d pages agree with their DXF" % (len(PROGRAMS) - failed, len(PROGRAMS)))
    return 1 if failed else 0


sys.exit(main())

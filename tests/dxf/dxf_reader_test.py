#!/usr/bin/python3
"""The DXF drawing read by a real reader, against the drawing script.

Converts a set of control programs with the built trajecta, both editions,
colours by tool off and on, into the drawing script and the DXF at once
(-f lsp,dxf): the worked example and the fuzz seeds, the set of the Lisp
reader test, arcs at the edge of what the CAD draws, and two large
programs of the benchmarks' mix. SBCL loads every script with recording
stand-ins for command and setvar (tests/lisp/record_calls.lisp), and what
the CAD draws from the recorded calls is the model:

- a LINE entity for each two consecutive points of a "_LINE" command (one
  of zero length left out), both points the script's decimals read as
  doubles;
- an ARC entity for each "_ARC" command the CAD can draw: the shorter arc
  counter-clockwise from the start to the "_E" end, of the "_R" radius,
  its centre on the left of the chord, at the start's z; one whose ends
  are one point, or whose radius is 0 or under half the chord (decided on
  the decimals, exactly), is left out;
- each on the layer the last "_LAYER" set ("0" before any), in the colour
  of the last "_COLOR" (7 for white; BYLAYER, 256, before any). Layer
  names are those of AutoCAD R14, which keeps them in capitals ("t2_1"
  makes T2_1) and whose DXF R12 names are of A to Z, 0 to 9, "$", "_" and
  "-" only, up to 31 of them.

ezdxf (Debian's python3-ezdxf, run by /usr/bin/python3) reads each DXF and
its audit must be clean, with nothing logged; its entities must be the
model's, entity for entity, in order (points equal, centre and angles
within 1e-9 relative); the layer table must hold "0" and every layer the
script makes, in the order made; $EXTMIN and $EXTMAX the box of the
model's entities, arcs whole. The summary trajecta prints must name the
model's layers with their counts and path lengths, and exactly the arcs
the model leaves out as the blocks it could not draw.

Usage: dxf_reader_test.py TRAJECTA WRITE_PROGRAMS RECORD_CALLS_LISP SEEDS
FIXTURE=START... (each fixture converted from its start point, X,Y,Z in
mm). Exit status 77 (skipped) where sbcl or python3-ezdxf is missing.
"""

import logging
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

SKIPPED = 77

CANNOT_BE_DRAWN = "дугу не построить по её значениям в сценарии"
OUT_OF_RANGE = "число вне пределов чисел с плавающей точкой"
OTHER_REASONS = {"полная окружность", "дуга в плоскости XZ", "дуга в плоскости YZ"}


# --- Running the programs --------------------------------------------------

def run(command, **kwargs):
    """Runs `command` in a session of its own, the standard input /dev/null."""
    return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                          start_new_session=True, timeout=600, **kwargs)


def convert_group(trajecta, programs, out, edition, colours, start):
    """Converts `programs` into OUT by trajecta; gives its summary."""
    command = [trajecta, "-f", "lsp,dxf", "-e", str(edition), "-s", start, "-d", out]
    if colours:
        command.append("-c")
    done = run(command + ["--"] + programs, env=dict(os.environ, LC_ALL="C.UTF-8"))
    if done.returncode != 0 or done.stderr:
        raise Failure("trajecta %s ended with status %d: %s" %
                      (" ".join(command), done.returncode, done.stderr.decode(errors="replace")))
    return done.stdout.decode()


class Failure(Exception):
    pass


# --- The summary -----------------------------------------------------------

HEADER = re.compile(r"^(.*): кадров прочитано: (\d+)$")
LAYER = re.compile(r"^  слой (\S+): линий (\d+), дуг (\d+), длина пути (\d+\.\d\d) мм$")
TOTAL = re.compile(r"^  всего: линий (\d+), дуг (\d+), длина пути (\d+\.\d\d) мм$")
NOT_DRAWN = re.compile(r"^  не начерчен кадр N(-?\d+): (.*)$")
WRITTEN = re.compile(r"^  записан файл (.*)$")


def summaries(text):
    """The summary of each program: its layers, total, omissions, files."""
    found = {}
    current = None
    for line in text.splitlines():
        m = HEADER.match(line)
        if m:
            current = {"layers": [], "total": None, "omitted": [], "written": []}
            found[m.group(1)] = current
            continue
        if current is None:
            raise Failure("a summary line before any program: " + line)
        if m := LAYER.match(line):
            current["layers"].append((m.group(1), int(m.group(2)), int(m.group(3)), float(m.group(4))))
        elif m := TOTAL.match(line):
            current["total"] = (int(m.group(1)), int(m.group(2)), float(m.group(3)))
        elif m := NOT_DRAWN.match(line):
            current["omitted"].append((int(m.group(1)), m.group(2)))
        elif m := WRITTEN.match(line):
            current["written"].append(m.group(1))
        elif not line.startswith(("  габариты: ", "  замечание: ", "  замечаний всего: ")):
            raise Failure("a summary line not understood: " + line)
    return found


# --- What the CAD draws from the recorded calls -----------------------------

# A name of AutoCAD R14's tables.
STRICT_NAME = re.compile(r"[A-Z0-9$_-]{1,31}")

TOKEN = re.compile(r'"([^"]*)"|([^\s"]+)')


def parse_call(line):
    """A recorded call: strings as str, bare words as ('word', WORD)."""
    if not (line.startswith("(") and line.endswith(")")):
        raise Failure("a recorded call not understood: " + line)
    return [m.group(1) if m.group(1) is not None else ("word", m.group(2))
            for m in TOKEN.finditer(line[1:-1])]


def decimals(text, count):
    """The numbers of a point of the script, exact."""
    parts = text.split(",")
    if len(parts) != count:
        raise Failure("not a point of %d numbers: %s" % (count, text))
    return [Fraction(p) for p in parts]


def point(text):
    """A point of the script as the CAD reads it: doubles."""
    return tuple(float(p) for p in text.split(","))


class Model:
    """The CAD drawing the calls of one script."""

    def __init__(self):
        self.layer = "0"
        self.colour = 256
        self.made = []       # layers in the order made
        self.written = {}    # each layer's name as the script writes it, and as the CAD keeps it
        self.entities = []   # dicts, in the order drawn
        self.arcs = []       # (drawable, out of range) of every ARC command, in order
        self.lines_out = 0   # lines whose length is beyond the doubles

    def entity(self, kind, **fields):
        self.entities.append(dict(kind=kind, layer=self.layer, colour=self.colour, **fields))

    def command(self, args):
        if not args or not isinstance(args[0], str):
            return  # the outer (command (v)): v's value
        name = args[0].upper()
        if name == "_LAYER":
            k = 1
            while k + 1 < len(args) and args[k] != "":
                option, layer = args[k].upper(), args[k + 1].upper()
                self.written[args[k + 1]] = layer
                if option in ("_MAKE", "_NEW") and layer not in self.made:
                    self.made.append(layer)
                if option in ("_MAKE", "_SET"):
                    self.layer = layer
                k += 2
        elif name == "_COLOR":
            value = args[1].lower()
            self.colour = 7 if value == "white" else 256 if value == "bylayer" else int(value)
        elif name == "_LINE":
            points = args[1:]
            if not points or points[-1] != "" or not all(isinstance(p, str) for p in points):
                raise Failure("a LINE command not ended by \"\": %r" % (args,))
            points = [point(p) for p in points[:-1]]
            for a, b in zip(points, points[1:]):
                if a == b:
                    continue
                if not math.isfinite(math.hypot(*(q - p for p, q in zip(a, b)))):
                    self.lines_out += 1
                    continue
                self.entity("LINE", start=a, end=b)
        elif name == "_ARC":
            if len(args) != 6 or args[2] != "_E" or args[4] != "_R":
                raise Failure("an ARC command not understood: %r" % (args,))
            self.arc(args[1], args[3], args[5])
        elif name not in ("_UCS", "_ZOOM"):
            raise Failure("a command not modelled: %r" % (args,))

    def arc(self, start_text, end_text, radius_text):
        sx, sy, sz = decimals(start_text, 3)
        ex, ey = decimals(end_text, 2)
        r = Fraction(radius_text)
        dx, dy = ex - sx, ey - sy
        chord2 = dx * dx + dy * dy
        if chord2 == 0 or r <= 0 or 4 * r * r < chord2:
            self.arcs.append((False, False))
            return
        try:
            chord = math.sqrt(chord2)
            rise = math.sqrt(r * r - chord2 / 4)
            cx = float((sx + ex) / 2) - float(dy) / chord * rise
            cy = float((sy + ey) / 2) + float(dx) / chord * rise
            start, end = point(start_text), point(end_text)
            angles = [math.degrees(math.atan2(y - cy, x - cx)) % 360
                      for x, y in (start[:2], end)]
        except OverflowError:
            self.arcs.append((False, True))
            return
        if not all(map(math.isfinite, [cx, cy] + angles)):
            self.arcs.append((False, True))
            return
        self.arcs.append((True, False))
        self.entity("ARC", start=point(start_text), end=point(end_text) + (float(sz),),
                    centre=(cx, cy, float(sz)), radius=float(r),
                    start_angle=angles[0], end_angle=angles[1])


def sweep(arc):
    s = (arc["end_angle"] - arc["start_angle"]) % 360
    return 360 if s == 0 else s


def length(e):
    if e["kind"] == "LINE":
        return math.dist(e["start"], e["end"])
    return e["radius"] * math.radians(sweep(e))


def extents(entities):
    """The box of the entities, an arc with the quarter points it passes."""
    points = []
    for e in entities:
        points += [e["start"], e["end"]]
        if e["kind"] == "ARC":
            cx, cy, cz = e["centre"]
            for quarter in range(4):
                if (90 * quarter - e["start_angle"]) % 360 <= sweep(e):
                    a = math.radians(90 * quarter)
                    points.append((cx + e["radius"] * round(math.cos(a)),
                                   cy + e["radius"] * round(math.sin(a)), cz))
    if not points:
        return (0, 0, 0), (0, 0, 0)
    return tuple(map(min, zip(*points))), tuple(map(max, zip(*points)))


# --- The DXF as its bytes stand ----------------------------------------------

def layer_table(data):
    """The names in the DXF's LAYER table, and the count its 70 group gives."""
    lines = data.split(b"\r\n")
    if lines[-1] != b"" or any(b"\n" in l or b"\r" in l for l in lines):
        raise Failure("a line not ended by CR LF")
    pairs = list(zip(lines[0:-1:2], lines[1:-1:2]))
    try:
        at = pairs.index((b"  2", b"LAYER"))
    except ValueError:
        raise Failure("no LAYER table")
    count = int(pairs[at + 1][1]) if pairs[at + 1][0] == b" 70" else None
    names = []
    for k in range(at + 1, len(pairs)):
        if pairs[k] == (b"  0", b"ENDTAB"):
            break
        if pairs[k] == (b"  0", b"LAYER"):
            names.append(pairs[k + 1][1].decode())
    return names, count


# --- Comparing ---------------------------------------------------------------

def close(got, want, scale):
    return abs(got - want) <= 1e-9 * max(abs(want), scale)


def angle_close(got, want):
    difference = (got - want + 180) % 360 - 180
    return abs(difference) <= 1e-9 * max(abs(want), 1)


def compare_entity(k, got, want):
    """The faults of DXF entity `got` against the model's `want`."""
    faults = []
    kind = got.dxftype()
    if kind != want["kind"]:
        return ["entity %d is %s, the model draws %s %r" % (k, kind, want["kind"], want)]
    if got.dxf.layer != want["layer"]:
        faults.append("entity %d on layer %s, not %s" % (k, got.dxf.layer, want["layer"]))
    if got.dxf.get("color", 256) != want["colour"]:
        faults.append("entity %d in colour %s, not %s" % (k, got.dxf.get("color", 256), want["colour"]))
    if kind == "LINE":
        for name, field in (("start", "start"), ("end", "end")):
            if tuple(got.dxf.get(field)) != want[name]:
                faults.append("LINE %d %s %r, not %r" % (k, name, tuple(got.dxf.get(field)), want[name]))
    else:
        centre = tuple(got.dxf.center)
        r = want["radius"]
        scale = max(r, *map(abs, want["centre"]))
        if got.dxf.radius != r:
            faults.append("ARC %d radius %r, not %r" % (k, got.dxf.radius, r))
        if centre[2] != want["centre"][2] or not all(
                close(g, w, scale) for g, w in zip(centre[:2], want["centre"][:2])):
            faults.append("ARC %d centre %r, not %r" % (k, centre, want["centre"]))
        for field in ("start_angle", "end_angle"):
            if not angle_close(got.dxf.get(field), want[field]):
                faults.append("ARC %d %s %r, not %r" % (k, field, got.dxf.get(field), want[field]))
        if tuple(got.dxf.extrusion) != (0, 0, 1):
            faults.append("ARC %d extrusion %r" % (k, tuple(got.dxf.extrusion)))
    return faults


class Logged(logging.Handler):
    """What ezdxf logs while it reads a file."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.records = []

    def emit(self, record):
        self.records.append(record.getMessage())


def model_of(case):
    """What the CAD draws from the script's recorded calls, and the block of
    each of its ARC commands (from the script's comments)."""
    model = Model()
    with open(case["calls"], encoding="utf-8") as f:
        calls = f.read().splitlines()
    if calls[:2] != ["loaded", "v defined: yes"]:
        raise Failure("the script did not load: %r" % calls[:2])
    for line in calls[2:]:
        call = parse_call(line)
        if call[0] == ("word", "COMMAND"):
            model.command(call[1:])
    with open(case["lsp"], encoding="ascii") as f:
        arc_blocks = [int(re.search(r";N(-?\d+)$", l).group(1)) for l in f.read().splitlines()
                      if l.startswith('(command "_ARC"')]
    if len(arc_blocks) != len(model.arcs):
        raise Failure("%d ARC lines, %d ARC calls" % (len(arc_blocks), len(model.arcs)))
    return model, arc_blocks


def dxf_faults(ezdxf, case, model, logged):
    """The faults of the DXF as ezdxf reads it, against the model."""
    faults = []
    with open(case["dxf"], "rb") as f:
        data = f.read()
    del logged.records[:]
    doc = ezdxf.readfile(case["dxf"])
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes or logged.records:
        faults.append("ezdxf: audit errors %r, fixes %r, logged %r" % (
            [e.message for e in auditor.errors], [e.message for e in auditor.fixes], logged.records))
    if doc.dxfversion != "AC1009":
        faults.append("DXF version " + doc.dxfversion)

    entities = list(doc.modelspace())
    case["entities"] = len(entities)
    for k, (got, want) in enumerate(zip(entities, model.entities)):
        faults += compare_entity(k, got, want)
        if len(faults) > 5:
            break
    if len(entities) != len(model.entities):
        faults.append("%d entities, the model draws %d" % (len(entities), len(model.entities)))

    names, count = layer_table(data)
    if names != ["0"] + [l for l in model.made if l != "0"] or count != len(names):
        faults.append("layer table %r (70: %r), the script makes %r" % (names, count, model.made))
    if not all(STRICT_NAME.fullmatch(name) for name in names):
        faults.append("layer names not of DXF R12: %r" % names)

    low, high = extents(model.entities)
    scale = max(1, *map(abs, low + high))
    got_low, got_high = tuple(doc.header["$EXTMIN"]), tuple(doc.header["$EXTMAX"])
    if not all(close(g, w, scale) for g, w in zip(got_low + got_high, low + high)):
        faults.append("extents %r %r, the model's %r %r" % (got_low, got_high, low, high))
    return faults


def figures(entities):
    """Lines, arcs and path length of `entities`."""
    return (sum(e["kind"] == "LINE" for e in entities), sum(e["kind"] == "ARC" for e in entities),
            sum(map(length, entities)))


def summary_faults(case, summary, model, arc_blocks):
    """The faults of the summary against the model: the layers with their
    elements and lengths, in the order made ("0" first, where something is
    drawn on it), and the arcs left out."""
    faults = []
    layers = ([l for l in ["0"] if any(e["layer"] == "0" for e in model.entities)] +
              [l for l in model.made if l != "0"])
    want = [(name, *figures([e for e in model.entities if e["layer"] == name])) for name in layers]
    # The summary names the layers as the script writes them.
    got = [(model.written.get(name, name), *rest) for name, *rest in summary["layers"]]

    def same(got, want):
        return got[:-1] == want[:-1] and abs(got[-1] - want[-1]) <= 0.005 + 1e-9 * want[-1]
    total = figures(model.entities)
    if len(got) != len(want) or not all(map(same, got, want)) \
            or summary["total"] is None or not same(summary["total"], total):
        faults.append("summary layers %r total %r, the model's %r total %r" % (
            got, summary["total"], want, total))

    left_out = [(b, CANNOT_BE_DRAWN if not out else OUT_OF_RANGE)
                for b, (drawable, out) in zip(arc_blocks, model.arcs) if not drawable]
    named = [o for o in summary["omitted"] if o[1] in (CANNOT_BE_DRAWN, OUT_OF_RANGE)]
    if named != left_out or model.lines_out:
        faults.append("summary names %r as not drawable, the model leaves out %r (and %d lines)" %
                      (named, left_out, model.lines_out))
    unknown = [o for o in summary["omitted"] if o[1] not in OTHER_REASONS | {CANNOT_BE_DRAWN, OUT_OF_RANGE}]
    if unknown:
        faults.append("summary reasons not known: %r" % unknown)
    if sorted(summary["written"]) != sorted([case["dxf"], case["lsp"]]):
        faults.append("summary files %r" % summary["written"])
    return faults


def check_case(ezdxf, case, logged):
    """The faults of one conversion; [] when its DXF is the script's drawing."""
    model, arc_blocks = model_of(case)
    return dxf_faults(ezdxf, case, model, logged) + summary_faults(case, case["summary"], model, arc_blocks)


# --- The cases ---------------------------------------------------------------

def main(argv):
    if len(argv) < 5 or not all("=" in a for a in argv[5:]):
        print("usage: dxf_reader_test.py TRAJECTA WRITE_PROGRAMS RECORD_CALLS_LISP SEEDS FIXTURE=START...")
        return 2
    trajecta, write_programs, record_calls, seeds = argv[1:5]
    if shutil.which("sbcl") is None:
        print("skipped: sbcl is not installed (apt-get install sbcl)")
        return SKIPPED
    try:
        import ezdxf
    except ImportError:
        print("skipped: ezdxf is not installed for /usr/bin/python3 (apt-get install python3-ezdxf)")
        return SKIPPED
    logged = Logged()
    logging.getLogger("ezdxf").addHandler(logged)

    work = tempfile.mkdtemp(prefix="trajecta-dxf-")
    programs = os.path.join(work, "programs")
    os.mkdir(programs)
    done = run([write_programs, programs])
    if done.returncode != 0:
        print("write_programs failed:", done.stderr.decode(errors="replace"))
        return 1
    starts = {}  # start point -> programs
    with open(os.path.join(programs, "manifest.txt")) as f:
        for line in f:
            name, start = line.split()
            starts.setdefault(start, []).append(os.path.join(programs, name + ".up"))
    for fixture in argv[5:]:
        program, start = fixture.split("=")
        starts.setdefault(start, []).append(program)
    starts["0,0,0"] += sorted(os.path.join(seeds, s) for s in os.listdir(seeds))

    cases = []
    try:
        for edition in (2, 1):
            for colours in (False, True):
                out = os.path.join(work, "e%d%s" % (edition, "-colours" if colours else ""))
                for start, group in starts.items():
                    found = summaries(convert_group(trajecta, group, out, edition, colours, start))
                    for program in group:
                        stem = os.path.splitext(os.path.basename(program))[0]
                        path = os.path.join(out, stem)
                        if program not in found:
                            raise Failure("no summary of " + program)
                        cases.append(dict(program=program, edition=edition, colours=colours,
                                          start=start, lsp=path + ".lsp", dxf=path + ".dxf",
                                          calls=path + ".lsp.calls", summary=found[program]))
    except Failure as failure:
        print("FAIL:", failure)
        print("kept in", work)
        return 1

    with open(os.path.join(work, "scripts.txt"), "w") as f:
        for case in cases:
            f.write(os.path.relpath(case["lsp"], work) + "\n")
    interpreted = os.path.join(os.path.dirname(os.path.abspath(__file__)), "record_calls_interpreted.lisp")
    done = run(["sbcl", "--script", interpreted, work, record_calls])
    if done.returncode != 0:
        print("sbcl ended with status %d: %s" % (done.returncode, done.stderr.decode(errors="replace")))
        return 1

    failed = 0
    entities = 0
    for case in cases:
        try:
            faults = check_case(ezdxf, case, logged)
        except Failure as failure:
            faults = [str(failure)]
        if faults:
            failed += 1
            if failed <= 10:
                print("FAIL %s (edition %d, colours %s, start %s):\n  %s" % (
                    case["program"], case["edition"], "on" if case["colours"] else "off",
                    case["start"], "\n  ".join(faults[:8])))
        entities += case.get("entities", 0)
    print("%d DXF drawings (%d entities) read by ezdxf %s against their scripts read by sbcl, "
          "%d failed%s" % (len(cases), entities, ezdxf.__version__, failed, (", kept in " + work) if failed else ""))
    if not failed:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""DXF drawings printed by LibreCAD, the pages looked at.

The built trajecta writes the DXF of the worked example and of a generated
program of several tools, colours by tool on; LibreCAD prints each to a PDF
(`librecad dxf2pdf -a`, headless), pdftoppm turns its page into pixels, and
the page must show the drawing: ink on it, and for every colour the DXF's
entities are drawn in (black for white, as it prints on paper), pixels of
that colour. The PDFs and pages (PNG too) are kept in DIR for a look.

Usage: librecad_print_test.py TRAJECTA WRITE_PROGRAMS FIXTURES DIR.
Exit status 77 (skipped) where librecad or pdftoppm is missing.
"""

import os
import shutil
import subprocess
import sys

SKIPPED = 77

# The colours of AutoCAD's first indexes, as printed on white paper.
COLOURS = {1: (255, 0, 0), 2: (255, 255, 0), 3: (0, 255, 0), 4: (0, 255, 255),
           5: (0, 0, 255), 6: (255, 0, 255), 7: (0, 0, 0)}
# Pixels of a colour the page must show where entities are drawn in it.
ENOUGH_PIXELS = 10


def run(command, **kwargs):
    """Runs `command` in a session of its own, the standard input /dev/null."""
    done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                          start_new_session=True, timeout=300, **kwargs)
    if done.returncode != 0:
        raise Failure("%s ended with status %d: %s" % (
            " ".join(command), done.returncode, done.stderr.decode(errors="replace")))
    return done


class Failure(Exception):
    pass


def entity_colours(path):
    """How many entities the DXF draws in each colour index (7 for the
    layers' own colour, which every layer of ours has)."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    counts = {}
    pairs = list(zip(lines[0:-1:2], lines[1:-1:2]))
    at = pairs.index((b"  2", b"ENTITIES"))
    colour = None
    for code, value in pairs[at + 1:]:
        if code == b"  0":
            if colour is not None:
                counts[colour] = counts.get(colour, 0) + 1
            colour = 7 if value in (b"LINE", b"ARC") else None
        elif code == b" 62" and colour is not None:
            colour = int(value)
    return counts


def read_ppm(path):
    """The width, height and RGB bytes of a binary PPM."""
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("not an 8-bit PPM: %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + 3 * width * height]


def page_of(trajecta, program, out, start, home):
    """Writes the program's DXF and has LibreCAD print it; gives the DXF's
    path and the page's pixels."""
    run([trajecta, "-q", "-f", "dxf", "-c", "-s", start, "-d", out, program])
    stem = os.path.join(out, os.path.splitext(os.path.basename(program))[0])
    # LibreCAD keeps its settings under HOME: a home of its own.
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=home)
    run(["librecad", "dxf2pdf", "-a", stem + ".dxf"], cwd=out, env=env)
    if not os.path.exists(stem + ".pdf"):
        raise Failure("LibreCAD wrote no " + stem + ".pdf")
    run(["pdftoppm", "-r", "50", "-singlefile", stem + ".pdf", stem])
    run(["pdftoppm", "-r", "50", "-singlefile", "-png", stem + ".pdf", stem])
    return stem + ".dxf", read_ppm(stem + ".ppm")


def check(dxf, page):
    """The faults of a printed page; [] when it shows the drawing."""
    width, height, pixels = page
    faults = []
    counts = {}
    ink = 0
    for k in range(0, len(pixels), 3):
        rgb = pixels[k], pixels[k + 1], pixels[k + 2]
        if rgb == (255, 255, 255):
            continue
        ink += 1
        for index, colour in COLOURS.items():
            if sum((a - b) ** 2 for a, b in zip(rgb, colour)) <= 60 ** 2:
                counts[index] = counts.get(index, 0) + 1
    if ink < width * height // 1000:
        faults.append("only %d pixels of ink on a page of %dx%d" % (ink, width, height))
    drawn = entity_colours(dxf)
    for index, entities in sorted(drawn.items()):
        if index in COLOURS and counts.get(index, 0) < ENOUGH_PIXELS:
            faults.append("%d entities in colour %d, %d pixels of it on the page" % (
                entities, index, counts.get(index, 0)))
    coloured = sum(n for index, n in counts.items() if index != 7)
    if any(index != 7 for index in drawn) and coloured == 0:
        faults.append("no coloured pixels, with tool colours %r" % sorted(drawn))
    print("%s: %dx%d, %d pixels of ink; entities by colour %r, pixels by colour %r" % (
        os.path.basename(dxf), width, height, ink, drawn, counts))
    return faults


def main(argv):
    if len(argv) != 5:
        print("usage: librecad_print_test.py TRAJECTA WRITE_PROGRAMS FIXTURES DIR")
        return 2
    trajecta, write_programs, fixtures, out = argv[1:]
    for tool, package in (("librecad", "librecad"), ("pdftoppm", "poppler-utils")):
        if shutil.which(tool) is None:
            print("skipped: %s is not installed (apt-get install %s)" % (tool, package))
            return SKIPPED
    shutil.rmtree(out, ignore_errors=True)
    programs = os.path.join(out, "programs")
    home = os.path.join(out, "home")
    os.makedirs(programs)
    os.makedirs(home)
    failed = 0
    try:
        run([write_programs, programs])
        for program, start in ((os.path.join(fixtures, "worked_example.up"), "0,0,1.5"),
                               (os.path.join(programs, "several-tools.up"), "0,0,0")):
            dxf, page = page_of(trajecta, program, out, start, home)
            faults = check(dxf, page)
            for fault in faults:
                print("FAIL %s: %s" % (dxf, fault))
            failed += bool(faults)
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    print("pages printed by LibreCAD kept in %s, %d failed" % (out, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

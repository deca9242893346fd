// Writes the control programs that the DXF reader tests convert into a
// directory, with a manifest of them: the set of the Lisp reader test
// (tests/generated_programs.h), arcs at the edge of what the CAD can draw,
// large programs of the benchmarks' mix, which the converter writes in
// many batches on several threads, and a smaller one of several tools.
//
// Usage: write_programs DIR. Writes DIR/<name>.up for every program and
// DIR/manifest.txt, one line a program: its name and its start point in
// mm as trajecta's --start takes it.
#include <cstdio>
#include <fstream>
#include <string>

#include "bench/program_generator.h"
#include "tests/generated_programs.h"

using namespace trajecta::testing;

namespace {

// Half circles and arcs a thousandth under one, from starting points whose
// differences are not exact in doubles, and quarters that end on the
// quarter points of their circles.
std::string edgeArcs() {
  std::string s;
  int n = 1;
  auto add = [&](const std::string& block) { s += "N" + std::to_string(n++) + " " + block + "\n"; };
  for (int k = 0; k < 60; ++k) {
    add("G1 X" + std::to_string(7 * k - 293) + " Y" + std::to_string(13 + k % 5));
    add("G3 X3 Y4 I1.5 J2");        // radius 0.025, half the chord 0.05
    add("G2 X-3 Y-4 I-1.5 J-2");    // and back
    add("G3 X3 Y4 I1.44 J1.92");    // radius 0.024: under half the chord
    add("G2 X3000 Y4000 I1500 J2000");
    add("G3 X-1000 I-500");         // a half circle across X
    add("G2 X" + std::to_string(1000 + k) + " Y" + std::to_string(-1000 - k) + " I" +
        std::to_string(1000 + k) + " J0");  // a quarter ending on quarter points
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_programs DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  std::ofstream manifest(dir + "/manifest.txt");
  auto write = [&](const std::string& name, const std::string& text, const std::string& start) {
    std::ofstream(dir + "/" + name + ".up", std::ios::binary) << text;
    manifest << name << " " << start << "\n";
  };
  ProgramSet set = generatedPrograms();
  for (std::size_t p = 0; p < set.texts.size(); ++p) {
    long x, y, z;
    startOf(p, x, y, z);
    char start[64];
    std::snprintf(start, sizeof start, "%g,%g,%g", double(x) / 100, double(y) / 100, double(z) / 100);
    write("set-" + std::to_string(p), set.texts[p], start);
  }
  write("edge-arcs", edgeArcs(), "0.13,-2.25,0.5");
  write("large-1", trajecta::bench::generateProgram(30000, 1), "0,0,0");
  write("large-2", trajecta::bench::generateProgram(12000, 2), "-12.5,3.75,100");
  write("several-tools", trajecta::bench::generateProgram(2500, 3), "0,0,0");
  manifest.close();
  return manifest ? 0 : 1;
}

// Times the cut of a control program's moves, apart from the reading of
// the program: a reader of its own takes the straight and arc blocks of
// the generated programs (increments in hundredths; G2 clockwise, G3 not;
// an arc's radius from I and J, the shorter way), the stock is the path's
// box grown by the tool's radius, from 1 mm below its lowest point to Z 0,
// in 1,000 cells along its longer side.
//
//   cut_bench PROGRAM [DIAMETER [CORNER [CELLS [STL]]]]
//
// With STL, the stock as cut is written there too, and that timed.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cut/stl_writer.h"
#include "cut/sweep.h"

using namespace trajecta;
using namespace trajecta::cut;

namespace {

// The moves of a program, read the simple way.
std::vector<Move> readMoves(const char* name) {
  std::vector<Move> moves;
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return moves;
  char line[512];
  Point3 at{};
  int mode = 1;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    if (std::strstr(line, "G4") != nullptr || std::strchr(line, '(') != nullptr) continue;
    double d[3] = {0, 0, 0}, ij[2] = {0, 0};
    bool any = false;
    for (char* p = line; *p; ++p) {
      char c = *p;
      if (c == 'G') mode = std::atoi(p + 1) == 0 ? 1 : std::atoi(p + 1);
      int axis = c == 'X' ? 0 : c == 'Y' ? 1 : c == 'Z' ? 2 : -1;
      if (axis >= 0) d[axis] = std::atof(p + 1) / 100, any = true;
      if (c == 'I' || c == 'J') ij[c - 'I'] = std::atof(p + 1) / 100;
    }
    if (!any) continue;
    Move m;
    m.from = at;
    m.to = {at.x + d[0], at.y + d[1], at.z + d[2]};
    double radius = std::hypot(ij[0], ij[1]);
    double chord = std::hypot(d[0], d[1]);
    if ((mode == 2 || mode == 3) && radius > 0 && chord > 0 && chord <= 2 * radius) {
      // The centre on the chord's bisector, on the side that makes the
      // shorter arc in the turning direction.
      double h = std::sqrt(radius * radius - chord * chord / 4);
      double mx = at.x + d[0] / 2, my = at.y + d[1] / 2;
      double nx = -d[1] / chord, ny = d[0] / chord;
      double side = mode == 3 ? 1 : -1;
      m.arc = true;
      m.clockwise = mode == 2;
      m.radius = radius;
      m.centreX = mx + side * h * nx, m.centreY = my + side * h * ny;
    }
    moves.push_back(m);
    at = m.to;
  }
  std::fclose(file);
  return moves;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cut_bench PROGRAM [DIAMETER [CORNER [CELLS]]]\n");
    return 2;
  }
  Tool tool{argc > 2 ? std::atof(argv[2]) : 10, argc > 3 ? std::atof(argv[3]) : 0};
  int cells = argc > 4 ? std::atoi(argv[4]) : 1000;
  std::vector<Move> moves = readMoves(argv[1]);
  if (moves.empty()) {
    std::fprintf(stderr, "cut_bench: no moves in %s\n", argv[1]);
    return 1;
  }
  double x0 = 1e300, y0 = 1e300, z0 = 0, x1 = -1e300, y1 = -1e300;
  for (const Move& m : moves) {
    for (const Point3& p : {m.from, m.to}) {
      x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x);
      y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
      z0 = std::fmin(z0, p.z);
    }
    if (m.arc) {
      x0 = std::fmin(x0, m.centreX - m.radius), x1 = std::fmax(x1, m.centreX + m.radius);
      y0 = std::fmin(y0, m.centreY - m.radius), y1 = std::fmax(y1, m.centreY + m.radius);
    }
  }
  double r = tool.diameter / 2;
  Stock stock{x0 - r, y0 - r, z0 - 1, x1 + r, y1 + r, 0};
  double cell = std::fmax(stock.x1 - stock.x0, stock.y1 - stock.y0) / cells;
  HeightField field(stock, cell);
  double best = 1e300, removed = 0;
  for (int run = 0; run < 5; ++run) {
    field.reset();
    auto t0 = std::chrono::steady_clock::now();
    removed = 0;
    for (const Move& m : moves) removed += cutMove(field, tool, m);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best = std::fmin(best, s);
  }
  // The cells within reach of the moves below the top, by their area.
  double reach = 0;
  for (const Move& m : moves) {
    if (std::fmin(m.from.z, m.to.z) >= 0) continue;
    double length = m.arc ? m.radius * std::fabs(std::atan2(
                                           (m.from.x - m.centreX) * (m.to.y - m.centreY) -
                                               (m.from.y - m.centreY) * (m.to.x - m.centreX),
                                           (m.from.x - m.centreX) * (m.to.x - m.centreX) +
                                               (m.from.y - m.centreY) * (m.to.y - m.centreY)))
                          : std::hypot(m.to.x - m.from.x, m.to.y - m.from.y);
    reach += (2 * r * length + M_PI * r * r) / (cell * cell);
  }
  std::printf("%zu moves, grid %d x %d (cell %.3f mm), tool %g/%g: %.1f ms (best of 5), "
              "%.0f cells in reach, %.1f M cells/s, %.0f cm3 removed\n",
              moves.size(), field.nx(), field.ny(), cell, tool.diameter, tool.cornerRadius, best * 1e3,
              reach, reach / best / 1e6, removed / 1e3);
  if (argc > 5) {
    std::FILE* file = std::fopen(argv[5], "wb");
    if (file == nullptr) return 1;
    struct Sink : ByteSink {
      std::FILE* file;
      bool write(const char* data, long size) override { return std::fwrite(data, 1, size_t(size), file) == size_t(size); }
    } sink;
    sink.file = file;
    TextOutput out(sink);
    auto t0 = std::chrono::steady_clock::now();
    bool written = writeStl(field, out);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    long bytes = std::ftell(file);
    if (std::fclose(file) != 0 || !written) return 1;
    double left = (stock.x1 - stock.x0) * (stock.y1 - stock.y0) * (stock.z1 - stock.z0) - removed;
    std::printf("STL: %.1f ms, %ld bytes, %ld facets, the stock less the cut %.0f mm3\n", s * 1e3, bytes,
                (bytes - 84) / 50, left);
  }
  return 0;
}

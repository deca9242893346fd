/*
 * Writes height fields as binary STL into memory, reads the facets back and checks them as a
 * solid. Each mesh must be closed, with the volume its cells' heights leave above the stock's
 * bottom. Reading also refuses facets without an area, so every test checks that as well. The
 * fields run from an uncut box through pockets and holes to random terraces and a lone saddle.
 */
#include "cut/stl_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

namespace trajecta::cut {
namespace {

using Point = std::tuple<float, float, float>;

struct Mesh {
  uint32_t facets = 0;
  // Each directed edge's count: a closed surface wound one way has every
  // edge once each way.
  std::map<std::pair<Point, Point>, int> edges;
  double volume = 0;
};

// The count stands after an 80-byte header, and each facet takes 50 bytes: 48 of floats, then two
// that are skipped. v[0] to v[2] are the normal, which goes unchecked; the corners start at v[3].
Mesh read(const std::string& bytes) {
  Mesh mesh;
  std::memcpy(&mesh.facets, bytes.data() + 80, 4);
  EXPECT_EQ(bytes.size(), 84 + 50 * size_t(mesh.facets));
  for (uint32_t k = 0; k < mesh.facets; ++k) {
    float v[12];
    std::memcpy(v, bytes.data() + 84 + 50 * k, 48);
    Point p[3] = {{v[3], v[4], v[5]}, {v[6], v[7], v[8]}, {v[9], v[10], v[11]}};
    // Corners are compared as exact floats, so neighbouring facets must write a shared corner with
    // the same bits to match here.
    for (int e = 0; e < 3; ++e) ++mesh.edges[{p[e], p[(e + 1) % 3]}];
    // No facet without an area, in the file's own precision.
    double ux = double(v[6]) - v[3], uy = double(v[7]) - v[4], uz = double(v[8]) - v[5];
    double wx = double(v[9]) - v[3], wy = double(v[10]) - v[4], wz = double(v[11]) - v[5];
    EXPECT_GT(std::fabs(uy * wz - uz * wy) + std::fabs(uz * wx - ux * wz) + std::fabs(ux * wy - uy * wx), 0) << k;
    // The signed volume of the tetrahedron from the origin.
    mesh.volume += (double(v[3]) * (double(v[7]) * v[11] - double(v[8]) * v[10]) -
                    double(v[4]) * (double(v[6]) * v[11] - double(v[8]) * v[9]) +
                    double(v[5]) * (double(v[6]) * v[10] - double(v[7]) * v[9])) /
                   6;
  }
  return mesh;
}

// Every directed edge once, and its reverse once.
void expectClosed(const Mesh& mesh) {
  for (const auto& [edge, count] : mesh.edges) {
    EXPECT_EQ(count, 1);
    auto back = mesh.edges.find({edge.second, edge.first});
    ASSERT_NE(back, mesh.edges.end());
    EXPECT_EQ(back->second, 1);
  }
}

std::string stl(const HeightField& field) {
  MemorySink sink;
  TextOutput out(sink);
  EXPECT_TRUE(writeStl(field, out));
  return sink.bytes;
}

TEST(StlWriterTest, UncutStockIsItsBox) {
  HeightField field({0, 0, -5, 4, 3, 0}, 1);
  Mesh mesh = read(stl(field));
  expectClosed(mesh);
  EXPECT_NEAR(mesh.volume, 4 * 3 * 5, 1e-9);
}

TEST(StlWriterTest, StepsAndAHoleStayClosed) {
  HeightField field({0, 0, -5, 5, 4, 0}, 1);
  double heights[4][5] = {{0, 0, -1, -2, -2}, {0, -5, -1, -3, -2}, {-4, -1, -1, -1, 0}, {0, 0, -2, 0, 0}};
  double removed = 0;
  // The stock's top is at 0, so a cell's depth is minus its height; the cells are 1 x 1 mm, which
  // makes the depths add up to 25 mm3 and leaves 75 of 100.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) field.setHeight(i, j, heights[j][i]), removed -= heights[j][i];
  Mesh mesh = read(stl(field));
  expectClosed(mesh);
  EXPECT_NEAR(mesh.volume, 5 * 4 * 5 - removed, 0.01);
}

TEST(StlWriterTest, AFlatPocketIsAFewLargeFacets) {
  HeightField field({0, 0, -5, 30, 20, 0}, 0.5);
  for (int j = 10; j < 30; ++j)
    for (int i = 10; i < 50; ++i) field.setHeight(i, j, -2);
  Mesh mesh = read(stl(field));
  expectClosed(mesh);
  EXPECT_NEAR(mesh.volume, 30 * 20 * 5 - 20 * 10 * 2, 1e-6);
  // The grid has 60 x 40 cells, so two triangles for each cell's top would be 4800: the bound
  // holds only if equal cells merge.
  EXPECT_LE(mesh.facets, 60u);
}

// Heights of few levels, so that runs merge, saddles and holes abound.
TEST(StlWriterTest, RandomTerracesStayClosed) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    unsigned state = seed * 2654435761u;
    // The high half is taken because the low bits of such a generator repeat after a few steps,
    // and % 4 would see just those.
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 16; };
    int nx = 3 + int(next() % 9), ny = 3 + int(next() % 9);
    // The 0.2 taken off X keeps the width from being a whole number of cells, hence area(i, j) in
    // the volume below.
    HeightField field({-1, 2, -5, -1 + nx * 0.75 - 0.2, 2 + ny * 0.75, 0}, 0.75);
    const double levels[] = {0, -1, -2.5, -5};
    double volume = 0;
    for (int j = 0; j < field.ny(); ++j)
      for (int i = 0; i < field.nx(); ++i) {
        double h = levels[next() % 4];
        field.setHeight(i, j, h);
        volume += (h + 5) * field.area(i, j);
      }
    Mesh mesh = read(stl(field));
    expectClosed(mesh);
    // Saddles' corners moved by a 64th of a cell add or take slivers.
    EXPECT_NEAR(mesh.volume, volume, 1e-3 * volume);
  }
}

TEST(StlWriterTest, ASaddleMeetsAlongADiagonal) {
  HeightField field({0, 0, -5, 2, 2, 0}, 1);
  field.setHeight(0, 0, -3);
  field.setHeight(1, 1, -5);  // a hole
  Mesh mesh = read(stl(field));
  expectClosed(mesh);
  // Two cells stay 5 high, one is 2 and the hole 0; the two full ones touch only along the middle
  // vertical edge.
  EXPECT_NEAR(mesh.volume, 5 + 5 + 2, 0.02);
}

}  // namespace
}  // namespace trajecta::cut

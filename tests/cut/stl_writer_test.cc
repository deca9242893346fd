#include "cut/stl_writer.h"

#include <gtest/gtest.h>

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

Mesh read(const std::string& bytes) {
  Mesh mesh;
  std::memcpy(&mesh.facets, bytes.data() + 80, 4);
  EXPECT_EQ(bytes.size(), 84 + 50 * size_t(mesh.facets));
  for (uint32_t k = 0; k < mesh.facets; ++k) {
    float v[12];
    std::memcpy(v, bytes.data() + 84 + 50 * k, 48);
    Point p[3] = {{v[3], v[4], v[5]}, {v[6], v[7], v[8]}, {v[9], v[10], v[11]}};
    for (int e = 0; e < 3; ++e) ++mesh.edges[{p[e], p[(e + 1) % 3]}];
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
  double heights[4][5] = {{0, 0, -1, -2, -2}, {0, -5, -1, -3, -2}, {0, -1, -1, -1, 0}, {0, 0, -2, 0, 0}};
  double removed = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) field.setHeight(i, j, heights[j][i]), removed -= heights[j][i];
  Mesh mesh = read(stl(field));
  expectClosed(mesh);
  EXPECT_NEAR(mesh.volume, 5 * 4 * 5 - removed, 1e-9);
}

}  // namespace
}  // namespace trajecta::cut

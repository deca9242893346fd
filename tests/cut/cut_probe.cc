// Cuts the moves of a small text file and writes what the tests read:
//
//   cut_probe MOVES OUT
//
// MOVES holds lines of
//   stock X0 Y0 Z0 X1 Y1 Z1
//   cell MM
//   tool D R           (the tool of the moves after it)
//   line X Y Z X Y Z   (from, to)
//   arc X Y Z X Y Z CX CY RADIUS cw|ccw
// and OUT.f64 gets the heights (row after row, little-endian doubles),
// OUT.stl the STL, OUT.png the shaded relief; standard output
// "nx ny removed", the removed volume in mm³ with %.9g.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cut/relief.h"
#include "cut/stl_writer.h"
#include "cut/sweep.h"
#include "html/png_image.h"

using namespace trajecta;
using namespace trajecta::cut;

namespace {

class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool write(const char* data, long size) override { return std::fwrite(data, 1, size_t(size), file_) == size_t(size); }

 private:
  std::FILE* file_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cut_probe MOVES OUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "r");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  Stock stock{0, 0, -1, 1, 1, 0};
  double cell = 1;
  Tool tool{1, 0};
  std::unique_ptr<HeightField> field;
  double removed = 0;
  char word[16];
  while (std::fscanf(in, "%15s", word) == 1) {
    std::string w = word;
    if (w == "stock") {
      if (std::fscanf(in, "%lf %lf %lf %lf %lf %lf", &stock.x0, &stock.y0, &stock.z0, &stock.x1, &stock.y1,
                      &stock.z1) != 6)
        return 1;
    } else if (w == "cell") {
      if (std::fscanf(in, "%lf", &cell) != 1) return 1;
    } else if (w == "tool") {
      if (std::fscanf(in, "%lf %lf", &tool.diameter, &tool.cornerRadius) != 2) return 1;
    } else if (w == "line" || w == "arc") {
      if (!field) field = std::make_unique<HeightField>(stock, cell);
      Move m;
      if (std::fscanf(in, "%lf %lf %lf %lf %lf %lf", &m.from.x, &m.from.y, &m.from.z, &m.to.x, &m.to.y, &m.to.z) != 6)
        return 1;
      if (w == "arc") {
        char turn[8];
        if (std::fscanf(in, "%lf %lf %lf %7s", &m.centreX, &m.centreY, &m.radius, turn) != 4) return 1;
        m.arc = true;
        m.clockwise = std::strcmp(turn, "cw") == 0;
      }
      removed += cutMove(*field, tool, m);
    } else {
      std::fprintf(stderr, "cut_probe: unknown word %s\n", word);
      return 1;
    }
  }
  std::fclose(in);
  if (!field) field = std::make_unique<HeightField>(stock, cell);
  std::string out = argv[2];
  std::FILE* heights = std::fopen((out + ".f64").c_str(), "wb");
  std::FILE* stl = std::fopen((out + ".stl").c_str(), "wb");
  if (heights == nullptr || stl == nullptr) return 1;
  for (int j = 0; j < field->ny(); ++j) std::fwrite(field->row(j), sizeof(double), size_t(field->nx()), heights);
  std::fclose(heights);
  FileSink sink(stl);
  TextOutput text(sink);
  bool written = writeStl(*field, text);
  if (std::fclose(stl) != 0 || !written) return 1;
  std::vector<unsigned char> rgb(size_t(field->nx()) * field->ny() * 3);
  shadeRelief(*field, rgb.data());
  std::string png;
  html::encodePng(rgb.data(), field->nx(), field->ny(), png);
  std::FILE* picture = std::fopen((out + ".png").c_str(), "wb");
  if (picture == nullptr || std::fwrite(png.data(), 1, png.size(), picture) != png.size() || std::fclose(picture) != 0)
    return 1;
  std::printf("%d %d %.9g\n", field->nx(), field->ny(), removed);
  return 0;
}

// The colours of the CAD's colour index (html/aci_colour.h): the named
// ones, the table's rule, and the whole table against a DXF reader's.
#include "html/aci_colour.h"

#include <cstdio>

#include <gtest/gtest.h>

namespace trajecta::html {
namespace {

TEST(AciColour, NamedColoursAndTheTablesRule) {
  struct Case {
    int index;
    unsigned rgb;
  };
  // From the standard table: the named colours, the first hue's ten, a
  // hue a quarter of the way to the next sector, and green's ten.
  const Case cases[] = {
      {1, 0xff0000},  {2, 0xffff00},  {3, 0x00ff00},  {4, 0x00ffff},  {5, 0x0000ff},  {6, 0xff00ff},
      {7, 0xffffff},  {8, 0x808080},  {9, 0xc0c0c0},  {10, 0xff0000}, {11, 0xff7f7f}, {12, 0xa50000},
      {13, 0xa55252}, {14, 0x7f0000}, {15, 0x7f3f3f}, {16, 0x4c0000}, {17, 0x4c2626}, {18, 0x260000},
      {19, 0x261313}, {20, 0xff3f00}, {21, 0xff9f7f}, {22, 0xa52900}, {23, 0xa56752}, {24, 0x7f1f00},
      {25, 0x7f4f3f}, {26, 0x4c1300}, {27, 0x4c2f26}, {28, 0x260900}, {29, 0x261713}, {50, 0xffff00},
      {60, 0xbfff00}, {90, 0x00ff00}, {91, 0x7fff7f}, {92, 0x00a500}, {93, 0x52a552}, {94, 0x007f00},
      {95, 0x3f7f3f}, {96, 0x004c00}, {97, 0x264c26}, {98, 0x002600}, {99, 0x132613},
  };
  for (const Case& c : cases) EXPECT_EQ(aciColour(c.index), c.rgb) << "colour " << c.index;
}

// The whole table against the one a DXF reader ships, where it is
// installed (Debian's python3-ezdxf).
TEST(AciColour, TheSameAsADxfReadersTable) {
  std::FILE* pipe = ::popen(
      "/usr/bin/python3 -c 'import ezdxf.colors as c\n"
      "for i in range(1, 100): print(i, c.DXF_DEFAULT_COLORS[i])' 2>/dev/null",
      "r");
  ASSERT_NE(pipe, nullptr);
  int index = 0, checked = 0;
  unsigned rgb = 0;
  while (std::fscanf(pipe, "%d %u", &index, &rgb) == 2) {
    EXPECT_EQ(aciColour(index), rgb) << "colour " << index;
    ++checked;
  }
  ::pclose(pipe);
  if (checked == 0) GTEST_SKIP() << "no ezdxf to compare with (apt-get install -y python3-ezdxf)";
  EXPECT_EQ(checked, 99);
}

}  // namespace
}  // namespace trajecta::html

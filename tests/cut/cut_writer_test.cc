// The cut as a writer of the records: the tools' list, the survey of a
// program's moves and the stock made of it, and the cell that would fit.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include <cmath>

#include "cut/cut_writer.h"
#include "cut/tool_table.h"
#include "engine/converter.h"

namespace trajecta::cut {
namespace {

TEST(ToolTable, ReadsTheListOrRefusesIt) {
  struct Case {
    const char* list;
    ToolTable::Read read;
    // After a list read: tool 2's and tool 9's diameter and corner, -1
    // for none.
    double d2 = -1, r2 = -1, d9 = -1, r9 = -1;
  } cases[] = {
      {"10", ToolTable::kRead, 10, 0, 10, 0},
      {"10,2=6/3", ToolTable::kRead, 6, 3, 10, 0},
      {"2=6", ToolTable::kRead, 6, 0, -1, -1},
      {"2=6/0.5,9=1e1", ToolTable::kRead, 6, 0.5, 10, 0},
      {"0", ToolTable::kRead, 0, 0, 0, 0},
      {"2=6/3.5", ToolTable::kCornerTooLarge},
      {"-1", ToolTable::kNegativeDiameter},
      {"2=6/4,3=-1", ToolTable::kNegativeDiameter},
      {"", ToolTable::kBadList},
      {"10,", ToolTable::kBadList},
      {",10", ToolTable::kBadList},
      {"10,12", ToolTable::kBadList},
      {"2=6,2=8", ToolTable::kBadList},
      {"6/3", ToolTable::kBadList},
      {"2=6/-1", ToolTable::kBadList},
      {"-2=6", ToolTable::kBadList},
      {"2=", ToolTable::kBadList},
      {"2 =6", ToolTable::kBadList},
      {"2=6 ", ToolTable::kBadList},
      {"2=1e39", ToolTable::kBadList},
      {"99999999999=1", ToolTable::kBadList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ToolTable table;
    ASSERT_EQ(table.read(c.list), c.read);
    if (c.read != ToolTable::kRead) {
      EXPECT_EQ(table.find(2), nullptr);
      continue;
    }
    const Tool* two = table.find(2);
    const Tool* nine = table.find(9);
    EXPECT_EQ(two ? two->diameter : -1, c.d2);
    EXPECT_EQ(two ? two->cornerRadius : -1, c.r2);
    EXPECT_EQ(nine ? nine->diameter : -1, c.d9);
    EXPECT_EQ(nine ? nine->cornerRadius : -1, c.r9);
  }
}

// The survey of `program`'s moves.
void survey(std::string_view program, MoveSurvey& into) {
  MemorySource source(program);
  TextInput input(source);
  Converter converter({.input = &input, .writers = {&into}, .findNotes = true, .findMoves = true});
  converter.run();
}

TEST(MoveSurvey, TheStockHoldsThePathWithItsArcsAndTheToolsRadius) {
  // A clockwise half circle from X 5 to X 25, over Y +10, and a plunge to
  // Z -3, by tool 4, after a move of tool 0.
  MoveSurvey moves;
  survey("N1 X500\nN2 T4 G2 X2000 I1000\nN3 G1 Z-300\n", moves);
  ASSERT_EQ(moves.tools().count, 2);
  EXPECT_EQ(moves.tools().numbers[0], 0);
  EXPECT_EQ(moves.tools().numbers[1], 4);
  ToolTable tools;
  ASSERT_EQ(tools.read("2,4=6"), ToolTable::kRead);
  Stock s = defaultStock(moves, tools);
  EXPECT_NEAR(s.x0, -3, 1e-9);
  EXPECT_NEAR(s.x1, 28, 1e-9);
  EXPECT_NEAR(s.y0, -3, 1e-9);
  EXPECT_NEAR(s.y1, 13, 1e-9);
  EXPECT_NEAR(s.z0, -4, 1e-9);
  EXPECT_EQ(s.z1, 0);
  EXPECT_NEAR(defaultCell(s), 0.031, 1e-12);
}

TEST(MoveSurvey, NothingBelowZeroLeavesTheBottomAtMinusOneAndASideOfAMillimetre) {
  MoveSurvey moves;
  survey("N1 Z500\nN2 X1000\n", moves);
  ToolTable tools;
  ASSERT_EQ(tools.read("0"), ToolTable::kRead);
  Stock s = defaultStock(moves, tools);
  EXPECT_EQ(s.z0, -1);
  EXPECT_NEAR(s.y0, -0.5, 1e-12);
  EXPECT_NEAR(s.y1, 0.5, 1e-12);
  EXPECT_NEAR(s.x1 - s.x0, 10, 1e-12);
}

TEST(FittingCell, TheSmallestHundredthThatFits) {
  Stock s{0, 0, -1, 1010, 510, 0};
  double cell = fittingCell(s);
  EXPECT_DOUBLE_EQ(cell, 0.18);
  EXPECT_TRUE(HeightField::fits(s, cell, kMaxCells));
  EXPECT_FALSE(HeightField::fits(s, 0.17, kMaxCells));
  EXPECT_DOUBLE_EQ(fittingCell({0, 0, -1, 1, 1, 0}), 0.01);
  // A stock beyond the doubles gives an answer, not an endless search.
  EXPECT_GT(fittingCell({0, 0, -1, 1e300, 1e300, 0}), 1e290);
  EXPECT_FALSE(fittingCell({0, 0, -1, HUGE_VAL, 1, 0}) < 1e300);
}

}  // namespace
}  // namespace trajecta::cut

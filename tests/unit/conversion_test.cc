// Whole conversions: control programs in, drawing scripts and console
// messages out.
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/convert.h"

namespace trajecta::testing {
namespace {

// Holds a stored control program against its stored script, byte for byte, and shows that blocks
// without a move add nothing between the prologue and the epilogue.
const std::string kFixtures = TRAJECTA_FIXTURES;

Options workedExampleAnswers() {
  Options o;
  o.start = {0, 0, 1.5f};
  o.colourByTool = 1;
  return o;
}

TEST(Conversion, WorkedExampleByteForByte) {
  std::string program = readFile(kFixtures + "/worked_example.up");
  std::string expected = readFile(kFixtures + "/worked_example.lsp");
  // readFile returns an empty string for a file it can't open, so a missing fixture stops the test
  // here, not in a long mismatch below.
  ASSERT_EQ(expected.size(), 580u);
  Outcome got = convert(program, workedExampleAnswers());
  EXPECT_EQ(got.script, expected);
  EXPECT_EQ(got.console, "");
  EXPECT_NE(got.script.find("\"_LINE\"\r\r\n\"25.000"), std::string::npos);
}

TEST(Conversion, EmptyProgramIsJustTheFrame) {
  EXPECT_EQ(lf(convert("").script), std::string(kPrologue) + kEpilogue);
  EXPECT_EQ(convert("").console, "");
  EXPECT_EQ(body(convert("\n\nN5 G2\n").script), "");
}

}  // namespace
}  // namespace trajecta::testing

/*
 * Hands single blocks of program text to parseBlock and compares the ConverterState it leaves with
 * values worked out by hand. The helpers read, readTwo and readAll give the blocks to one
 * converter in turn, so a test sees both what a block sets and what the next block keeps or
 * resets. Read carries that converter together with the text buffer, because parseBlock changes
 * the text it is given. The cases cover word extraction, lengths, whole numbers, motion words,
 * dwells and tool words.
 */
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/converter.h"
#include "engine/word_reader.h"

namespace trajecta {
namespace {

// A converter that has read its blocks, one after the other, each from a
// text of its own, as the run loop reads them; the text of the last one
// as parseBlock left it.
struct Read {
  std::unique_ptr<Converter> converter;
  char text[kBlockTextSize] = {};
  // Lets a test write r->rawX for the converter's state, while r.text stays the buffer.
  const ConverterState* operator->() const { return &converter->state(); }
};

// REQUIRES: every block fits a block text, as every line read does.
Read readAll(std::initializer_list<const char*> blocks, bool colourByTool) {
  Read r{std::make_unique<Converter>(ConverterSetup{.colourByTool = colourByTool})};
  for (const char* block : blocks) {
    // Strictly less, so that the terminating zero fits as well.
    EXPECT_LT(std::strlen(block), sizeof r.text);
    // parseBlock writes into its text, so a literal is copied to the buffer first.
    std::strcpy(r.text, block);
    r.converter->parseBlock(r.text);
  }
  return r;
}

// A converter that has read `block`, with the state of a fresh one.
Read read(const char* block, bool colourByTool = false) { return readAll({block}, colourByTool); }

// Reads `second` after `first`.
Read readTwo(const char* first, const char* second, bool colourByTool = false) {
  return readAll({first, second}, colourByTool);
}

TEST(Converter, StartsWithItsInitialValues) {
  Converter converter;
  const ConverterState& c = converter.state();
  EXPECT_EQ(c.mode, 1);
  EXPECT_EQ(c.plane, 17);
  EXPECT_TRUE(c.firstMove);
  EXPECT_FALSE(c.chainBroken);
  EXPECT_FALSE(c.reopenAfterArc);
  EXPECT_EQ(c.pendingTool, 0);
  EXPECT_EQ(c.unitScale, 0.01);
  for (int counter : c.toolLayerCounters) EXPECT_EQ(counter, 1);
}

// The length counts the characters after the letter: X100 gives 3 and a field that begins at 100.
// The run takes signs and points in any order, so +-1.2.3 counts 7 and it is left to the number
// readers to stop earlier. Only the first occurrence of the letter is tried: in "N5 EXIT X100" the
// X of EXIT has no run after it, so X100 is not found.
TEST(ExtractWord, TakesTheFirstOccurrenceAndItsWholeRun) {
  struct Case {
    const char* text;
    char letter;
    int length;
    const char* field;
  } cases[] = {
      {"N10 X100\n", 'X', 3, "100\n"},
      {"X+-1.2.3Y", 'X', 7, "+-1.2.3Y"},
      {"X 100", 'X', 0, nullptr},
      {"x100", 'X', 0, nullptr},
      {"N5 EXIT X100 Y20", 'X', 0, nullptr},
      {"N5 EXIT X100 Y20", 'Y', 2, "20"},
      {"", 'N', 0, nullptr},
      {"X\xd0\x90", 'X', 0, nullptr},
  };
  for (const Case& c : cases) {
    const char* field = nullptr;
    EXPECT_EQ(extractWord(c.text, c.letter, &field), c.length) << c.text;
    if (c.field == nullptr) {
      EXPECT_EQ(field, nullptr) << c.text;
    } else {
      ASSERT_NE(field, nullptr);
      EXPECT_STREQ(field, c.field);
    }
  }
}

TEST(ParseBlock, ABlockWithoutWordsOnlyMarksTheAxesMissing) {
  for (const char* block : {"\n", "", "HELLO world\n", "X 100 x100\n"}) {
    auto c = read(block);
    EXPECT_TRUE(c->xMissing);
    EXPECT_TRUE(c->yMissing);
    EXPECT_TRUE(c->zMissing);
    EXPECT_EQ(c->arcI, 0);
    EXPECT_EQ(c->arcJ, 0);
    EXPECT_EQ(c->mode, 1);
    EXPECT_EQ(c->blockNumber, 0);
    EXPECT_EQ(c->current.x, 0);
  }
}

// The digits become a float, then a double, then are multiplied by 0.01. The expected values take
// the same steps, because double(1.115f) is not 1.115 and the comparison is exact.
TEST(ParseBlock, LengthsAreFloatsWidenedAndScaled) {
  struct Case {
    const char* block;
    double x;
  } cases[] = {
      {"X+100", 1.0},
      {"X-100", -1.0},
      {"X12.5", double(12.5f) * 0.01},
      {"X5.", 0.05},
      {"X.5", double(0.5f) * 0.01},
      {"X1.115", double(1.115f) * 0.01},
      {"X5-2", 0.05},
      {"X1.2.3", double(1.2f) * 0.01},
      {"X-", 0},
      {"X.", 0},
      {"X-.", 0},
      {"X+-5", 0},
      // The whole field counts, however long.
      {"X1234567890123456789012345", double(1234567890123456789012345.0f) * 0.01},
      {"X0.00000000000000000000000000000000000000000000000000001", 0},
  };
  for (const Case& c : cases) {
    auto r = read(c.block);
    // The axis counts as given even when its field holds no number: X- is a move by 0, not a
    // missing X.
    EXPECT_FALSE(r->xMissing) << c.block;
    EXPECT_EQ(r->lastStep.x, c.x) << c.block;
    EXPECT_EQ(r->current.x, c.x) << c.block;
  }
  std::string huge = "X" + std::string(1000, '9');
  // Longer than any line read, so parsed from a text of its own.
  Converter r;
  // A thousand nines lie beyond the float range and become infinity. data() gives the writable
  // text that parseBlock needs.
  r.parseBlock(huge.data());
  EXPECT_TRUE(std::isinf(r.state().current.x));
  EXPECT_GT(r.state().current.x, 0);
}

// Every length is the nearest float to its digits, whichever way the
// reader takes: fields around the edges of the short form (7 digits, 10
// decimals, leading and trailing zeros) and many random ones.
TEST(ParseBlock, LengthsAreTheNearestFloat) {
  // Some of these lie halfway between two floats: 16777217 goes to the even neighbour 16777216,
  // and 8388609.5 to 8388610.
  std::vector<std::string> fields = {
      "9999999",   "99999999",   "16777217",    "0.0000000001", "0.00000000001",
      "1234567.",  "123456.7",   ".1234567",    "0000001234567", "1234567000",
      "3.4028235",  "0.1",       "8388609.5",   "1.0000000000", "16777216.5",
  };
  // A fixed start gives the same fields in each run. The shift keeps the upper 31 bits, as the low
  // bits of such a generator repeat after short periods.
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string f;
    // Up to 9 digits before the point and 12 after it, so the fields fall on both sides of the 7
    // digit and 10 decimal edges.
    int before = int(next() % 10), after = int(next() % 13);
    for (int k = 0; k < before; ++k) f += char('0' + next() % 10);
    if (after > 0 || f.empty()) f += '.';
    for (int k = 0; k < after; ++k) f += char('0' + next() % 10);
    // A point alone has no digits, and from_chars would leave expected at 0 without reading a
    // number.
    if (f == ".") f = "0";
    fields.push_back(f);
  }
  for (const std::string& f : fields) {
    float expected = 0;
    std::from_chars(f.data(), f.data() + f.size(), expected, std::chars_format::fixed);
    auto r = read(("X" + f).c_str());
    // rawX is the float before scaling, so a wrong last bit is not hidden by the multiplication.
    ASSERT_EQ(r->rawX, expected) << f;
    r = read(("X-" + f).c_str());
    ASSERT_EQ(r->rawX, -expected) << f;
  }
}

TEST(ParseBlock, ReadsEveryAxisAndTheArcOffsets) {
  auto c = read("N3 G2 X500 Y-500 Z20 I300 J-400\n");
  EXPECT_EQ(c->blockNumber, 3);
  EXPECT_EQ(c->current.x, 5.0);
  EXPECT_EQ(c->current.y, -5.0);
  EXPECT_EQ(c->current.z, 0.2);
  EXPECT_EQ(c->rawI, 300.0f);
  EXPECT_EQ(c->arcI, 3.0);
  EXPECT_EQ(c->arcJ, -4.0);
  EXPECT_EQ(c->xMissing + c->yMissing + c->zMissing, 0);
  // The offsets and the last step belong to one block and start again at 0, while the position
  // carries over: X stays at 1.0 after a block that gives only Y.
  auto d = readTwo("X100 I500", "Y100");
  EXPECT_EQ(d->arcI, 0);
  EXPECT_EQ(d->lastStep.x, 0);
  EXPECT_EQ(d->current.x, 1.0);
  EXPECT_TRUE(d->xMissing);
}

// Reading stops at the first character that cannot continue a whole number, and values out of
// range stop at INT_MAX or INT_MIN instead of wrapping.
TEST(ParseBlock, IntegerWords) {
  struct Case {
    const char* block;
    int number;
  } cases[] = {
      {"N10.5", 10},
      {"N+7", 7},
      {"N-7", -7},
      {"N5-2", 5},
      {"N-", 0},
      {"N2147483647", INT_MAX},
      {"N2147483648", INT_MAX},
      {"N99999999999999999999999999", INT_MAX},
      {"N-2147483648", INT_MIN},
      {"N-99999999999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.block)->blockNumber, c.number) << c.block;
  // A block without N keeps the number of the block before.
  EXPECT_EQ(readTwo("N5 X1", "X1")->blockNumber, 5);
}

// The last motion word decides chainBroken, by whether it switches between straight and arc
// motion. In "G2 G2" the second word finds arc mode already set and clears the flag; in "G2 G1"
// the last word leaves arc mode and sets it. reopenAfterArc stays set once an arc word has been
// read. Fractions are dropped, so G2.9 acts as G2, and huge codes change nothing.
TEST(ParseBlock, GWordsActInLineOrder) {
  struct Case {
    const char* first;  // read before, or ""
    const char* block;
    int mode, plane;
    bool chainBroken, reopenAfterArc;
  } cases[] = {
      {"", "G2 G1", 1, 17, 1, 1},
      {"", "G2 G2", 2, 17, 0, 1},
      {"", "G3", 3, 17, 1, 1},
      {"", "G1", 1, 17, 0, 0},
      {"", "G01", 1, 17, 0, 0},
      {"", "G017 G18", 1, 18, 0, 0},
      {"", "G1G19", 1, 19, 0, 0},
      {"", "G1.5 G2.9", 2, 17, 1, 1},
      {"", "G0 G90 G41 G", 1, 17, 0, 0},
      {"G2", "G1", 1, 17, 1, 1},
      {"G2", "G3", 3, 17, 0, 1},
      {"G3", "G1 G1", 1, 17, 0, 1},
      {"", "G99999999999 G-99999999999", 1, 17, 0, 0},
  };
  for (const Case& c : cases) {
    auto r = readTwo(c.first, c.block);
    EXPECT_EQ(r->mode, c.mode) << c.first << " | " << c.block;
    EXPECT_EQ(r->plane, c.plane) << c.block;
    EXPECT_EQ(r->chainBroken, c.chainBroken) << c.first << " | " << c.block;
    EXPECT_EQ(r->reopenAfterArc, c.reopenAfterArc) << c.block;
  }
}

// The X step is added and then taken off once for each G4, wherever the word stands: 1.0 + 1.5 -
// 1.5 gives 1.0, and two G4 from 0 give -1.5. lastStep keeps the 1.5, and Y is not taken back.
TEST(ParseBlock, DwellTakesBackTheXIncrementOncePerG4) {
  for (const char* block : {"G4 X150", "X150 G4"}) {
    auto c = readTwo("X100", block);
    EXPECT_NEAR(c->current.x, 1.0, 1e-15) << block;
    EXPECT_EQ(c->lastStep.x, 1.5);
    EXPECT_EQ(c->dwellSeen, 4);
  }
  auto y = read("G4 X150 Y20");
  EXPECT_EQ(y->current.y, 0.2);
  EXPECT_EQ(y->current.x, 0);
  auto twice = read("G4 X150 G4");
  EXPECT_EQ(twice->current.x, -1.5);
}

TEST(ParseBlock, ToolWordsOnlyWithColoursByTool) {
  EXPECT_EQ(read("T5 X1", true)->pendingTool, 5);
  EXPECT_EQ(read("T5 X1", true)->toolWord, 5);
  EXPECT_EQ(read("T5 X1", false)->pendingTool, 0);
  EXPECT_EQ(read("T5 X1", false)->toolWord, 0);
  // toolWord lasts for one block, while pendingTool waits across blocks until another T word
  // replaces it.
  auto kept = readTwo("T5", "X1", true);
  EXPECT_EQ(kept->toolWord, 0);
  EXPECT_EQ(kept->pendingTool, 5);
  EXPECT_EQ(readTwo("T5", "T0", true)->pendingTool, 0);
  EXPECT_EQ(read("T-3", true)->pendingTool, -3);
  EXPECT_EQ(read("T150", true)->pendingTool, 150);
  EXPECT_EQ(read("T99999999999", true)->pendingTool, INT_MAX);
}

// The text ends where the first G stood, yet the X5 after that G must still be read.
TEST(ParseBlock, CutsTheTextAtItsFirstG) {
  auto c = read("N10 G1 X5\n");
  EXPECT_STREQ(c.text, "N10 ");
  EXPECT_EQ(c->current.x, 0.05);
  auto d = read("N10 X5\n");
  EXPECT_STREQ(d.text, "N10 X5\n");
}

}  // namespace
}  // namespace trajecta

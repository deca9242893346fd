// LINE commands stay balanced for every program, and where the bare chain
// rules were already sound the script is the same byte for byte.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/convert.h"
#include "tests/unit/script_check.h"

namespace trajecta::testing {
namespace {

// What N1 X100 leaves in the script: the layer, an opened LINE and its first two points. The chain
// is still open here, so each case adds kClose where it must end.
const std::string kFirstChain =
    kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n";

std::string cw(const char* start, const char* end, const char* block) {
  return std::string("(command \"_ARC\" \"") + start + "\" \"_E\"      \"" + end +
         "\" \"_R\" \"0.000\")   ;N" + block + "\n";
}

// The same edition with balancing switched off. The result is a copy, and Options holds only a
// pointer to it, so a caller must keep it alive until convert returns.
EditionRules literal(const EditionRules& rules) {
  EditionRules r = rules;
  r.balancedLines = false;
  return r;
}

// Each body is the whole expected drawing part. When a chain opens again after a break, its first
// point repeats the position reached so far, with the number of the earlier block: after N1 X100,
// the block N2 G2 G1 X100 closes the LINE, then opens one from 1.00 marked N001 to 2.00 marked
// N002.
TEST(BalancedLines, ProgramsTheBareRulesWouldUnbalance) {
  struct Case {
    const char* name;
    const char* program;
    std::string body;
    int colourByTool = 0;
  } cases[] = {
      {"the first block drawn is an arc", "N1 G2 X100 Y100\nN2 G1 X100\n",
       kDefaultLayer + cw("1.00,1.00,0.00", "0.00,0.00", "001") + kDefaultLayer + kOpen +
           "\"1.00,1.00,0.00\"\n\"2.00,1.00,0.00\"   ;N002\n" + kClose},
      {"G2 G1 in one moving block", "N1 X100\nN2 G2 G1 X100\n",
       kFirstChain + kClose + kOpen + "\"1.00,0.00,0.00\"   ;N001\n\"2.00,0.00,0.00\"   ;N002\n" + kClose},
      {"G2 G3 in one moving block, then G1", "N1 X100\nN2 G2 G3 X100 Y100\nN3 G1 X100\n",
       kFirstChain + kClose +
           "(command \"_ARC\" \"1.00,0.00,0.00\" \"_E\"       \"2.00,1.00\" \"_R\" \"0.000\")   ;N002\n" +
           kOpen + "\"2.00,1.00,0.00\"   ;N002\n\"3.00,1.00,0.00\"   ;N003\n" + kClose},
      {"G1 without a move after arcs, then the end", "N1 X100\nN2 G2 X100 Y100\nN3 G1\n",
       kFirstChain + kClose + cw("2.00,1.00,0.00", "1.00,0.00", "002")},
      {"G1 without a move after arcs, then another arc", "N1 X100\nN2 G2 X100 Y100\nN3 G1\nN4 G2 X100 Y100\n",
       kFirstChain + kClose + cw("2.00,1.00,0.00", "1.00,0.00", "002") +
           cw("3.00,2.00,0.00", "2.00,1.00", "004")},
      {"G1 G1 after arcs", "N1 X100\nN2 G2 X100 Y100\nN3 G1 G1 X100\n",
       kFirstChain + kClose + cw("2.00,1.00,0.00", "1.00,0.00", "002") + kOpen +
           "\"2.00,1.00,0.00\"   ;N002\n\"3.00,1.00,0.00\"   ;N003\n" + kClose},
      {"a tool change in the block that returns to G1, then a straight move",
       "N1 X100\nN2 G2 X100 Y100\nN3 G1 T5 X100\nN4 X100\n",
       kFirstChain + kClose + cw("2.00,1.00,0.00", "1.00,0.00", "002") +
           "(command \"_LAYER\" \"_NEW\" \"t5_1\" \"_SET\" \"t5_1\" \"\")\n(command \"_COLOR\" \"5\")\n" +
           "(command \"_LINE\"\r\n\"3.000,1.000,0.000\"   ;N3\n" + kClose + kOpen +
           "\"2.00,1.00,0.00\"   ;N003\n\"4.00,1.00,0.00\"   ;N004\n" + kClose,
       1},
      {"G2 G2 right after straight moves", "N1 X100\nN2 G2 G2 X100 Y100\nN3 G1 X100\n",
       kFirstChain + kClose + cw("2.00,1.00,0.00", "1.00,0.00", "002") + kOpen +
           "\"2.00,1.00,0.00\"   ;N002\n\"3.00,1.00,0.00\"   ;N003\n" + kClose},
      {"a switch to arcs in a block that draws nothing, then the end", "N1 X100\nN2 G2\n",
       kFirstChain + kClose},
      {"an XZ arc between straight moves", "N1 X100\nN2 G2 G18 X100 Z100\nN3 G1 X100\n",
       kFirstChain + kClose + kOpen + "\"1.00,0.00,0.00\"   ;N002\n\"3.00,0.00,1.00\"   ;N003\n" + kClose},
      {"nothing drawn, straight mode at the end", "N1 G1\n", ""},
  };
  for (const Case& c : cases) {
    Options o;
    o.colourByTool = c.colourByTool;
    Outcome balanced = convert(c.program, o);
    EXPECT_EQ(body(balanced.script), c.body) << c.name;
    EXPECT_EQ(lineFault(lf(balanced.script)), "") << c.name;
    // Each of these is unbalanced under the bare rules.
    EditionRules bare = literal(kSecondEdition);
    o.rules = &bare;
    // This keeps the table honest: a program that the bare rules also balance would prove nothing
    // about the balancing.
    EXPECT_NE(lineFault(lf(convert(c.program, o).script)), "") << c.name;
  }
}

// Programs the bare rules already draw soundly: the first block drawn is a
// straight move, motion switches only in blocks that move and with one
// motion word, no tool change in a switching block, no XZ or YZ arc.
std::string soundProgram(std::mt19937& random) {
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  auto length = [&]() { return std::to_string(pick(2001) - 1000); };
  // No G word is needed for a straight first move, since a converter starts in mode 1.
  std::string program = "N1 X" + length() + " Y" + length() + "\n";
  int mode = 1;
  // True while a T word may still be waiting for a block that moves. Some moving blocks leave it
  // set, which merely puts off the next switch.
  bool toolPending = false;
  int blocks = 5 + pick(30);
  for (int n = 2; n <= blocks; ++n) {
    std::string block = "N" + std::to_string(n);
    std::string move = " X" + length() + (pick(2) ? " Y" + length() : "") +
                       (pick(4) == 0 ? " Z" + length() : "") + (pick(2) ? " I" + length() : "");
    switch (pick(9)) {
      case 0:
      case 1:  // a switch between straight and arc motion
        // A switch now could meet the waiting tool change in one block, so the block stays a bare
        // number and the mode is kept.
        if (toolPending) break;
        mode = mode == 1 ? 2 + pick(2) : 1;
        block += " G" + std::to_string(mode) + move;
        break;
      case 2:  // between the two arc directions
        // 5 - mode turns 2 into 3 and 3 into 2. In straight mode the block just repeats G1, which
        // switches nothing.
        if (mode != 1) mode = 5 - mode;
        block += " G" + std::to_string(mode) + move;
        break;
      case 3:  // a tool change in a block that does not switch
        // Tool numbers run from -5 to 104, so negative ones, zero and three digits all occur.
        block += " T" + std::to_string(pick(110) - 5) + move;
        toolPending = false;
        break;
      case 4:  // blocks passed over
        block += pick(2) ? " T" + std::to_string(1 + pick(99)) : " G17 G0";
        // The T in the text tells which of the two forms was picked. A tool that was already
        // waiting goes on waiting.
        toolPending = toolPending || block.find('T') != std::string::npos;
        break;
      case 5:
        block += " G4" + move;
        break;
      case 6:  // a full circle in arc mode, a zero move in straight mode
        block += " X0 Y0 I100";
        toolPending = false;
        break;
      // Two of the nine picks, 7 and 8, come here: a plain move in the current mode.
      default:
        block += move;
        toolPending = false;
        break;
    }
    program += block + "\n";
  }
  return program;
}

// For each program, edition and colour setting, the script and the console output must match with
// balancing on and off. The generator and its seed are fixed, and a failure prints the program, so
// it can be tried alone.
TEST(BalancedLines, SoundProgramsAreUnchanged) {
  std::mt19937 random(20261222);
  for (int i = 0; i < 400; ++i) {
    std::string program = soundProgram(random);
    for (const EditionRules* rules : {&kSecondEdition, &kFirstEdition}) {
      for (int colour : {0, 1}) {
        Options o;
        o.colourByTool = colour;
        o.rules = rules;
        Outcome balanced = convert(program, o);
        EditionRules bare = literal(*rules);
        o.rules = &bare;
        Outcome literalRun = convert(program, o);
        ASSERT_EQ(balanced.script, literalRun.script) << program;
        ASSERT_EQ(balanced.console, literalRun.console);
        // As both scripts are equal at this point, this also shows that the program was sound
        // under the bare rules.
        ASSERT_EQ(lineFault(lf(balanced.script)), "") << program;
      }
    }
  }
}

TEST(BalancedLines, AnyProgramGivesBalancedLines) {
  std::mt19937 random(7);
  // These words break the limits soundProgram keeps: two motion words in a block, switches without
  // a move, arcs in other planes, and tool changes anywhere. The count must stay equal to the 15
  // in the modulo below.
  const char* words[] = {"G1", "G2", "G3", "G4", "G17", "G18", "G19", "G0", "G2 G1", "G1 G1",
                         "T3", "T0", "T150", "X0", "Y0"};
  for (int i = 0; i < 1000; ++i) {
    std::string program;
    // From 0 to 24 blocks, so the empty program is tried too.
    int blocks = int(random() % 25);
    for (int n = 0; n < blocks; ++n) {
      std::string block = "N" + std::to_string(n);
      int count = int(random() % 4);
      for (int k = 0; k < count; ++k) block += std::string(" ") + words[random() % 15];
      // Coordinates are left out of about a third of the blocks, so that motion words also come
      // without a move. After a picked X0 this adds a second X word to the same block.
      if (random() % 3) block += " X" + std::to_string(int(random() % 200) - 100);
      if (random() % 3) block += " Y" + std::to_string(int(random() % 200) - 100);
      program += block + "\n";
    }
    for (const EditionRules* rules : {&kSecondEdition, &kFirstEdition}) {
      for (int colour : {0, 1}) {
        Options o;
        o.colourByTool = colour;
        o.rules = rules;
        // There is no expected script for a random program; the balance of its LINE commands is
        // the one property checked.
        ASSERT_EQ(lineFault(lf(convert(program, o).script)), "") << program;
      }
    }
  }
}

}  // namespace
}  // namespace trajecta::testing

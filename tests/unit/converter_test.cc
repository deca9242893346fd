// Whole conversions: control programs in, drawing scripts and console
// messages out.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/messages.h"
#include "tests/unit/convert.h"
#include "tests/unit/script_check.h"

namespace trajecta::testing {
namespace {

// Feeds short control programs to convert() and compares the script and the console text with
// written-out expectations. Moves are increments in hundredths added to the start point, so
// expected points are running sums: X1000 then X100 from 0 gives 10.00 and 11.00. Expected bodies
// are joined from record texts in the order the script must hold them, and body() cuts the frame
// off the real script first. Each conversion starts afresh, so position, modes and tool counts
// carry over only within one program.
const std::string kFixtures = TRAJECTA_FIXTURES;

// Follows kDefaultLayer when colours are on and the tool number is out of range, such as 100 or
// -3.
const std::string kWhite = "(command \"_COLOR\" \"white\")\n";
// The real line ends in CR CR LF. lf() drops a CR only directly before an LF, so one CR is left
// over and has to be expected here, unlike in kOpen.
const std::string kRestart = "(command \"_LINE\"\r\n";

// The records for the n-th use of a tool with colours on: a layer of its own, then the tool number
// as colour. layer(2, 2) names t2_2.
std::string layer(int tool, int n) {
  std::string name = "t" + std::to_string(tool) + "_" + std::to_string(n);
  return "(command \"_LAYER\" \"_NEW\" \"" + name + "\" \"_SET\" \"" + name + "\" \"\")\n" +
         "(command \"_COLOR\" \"" + std::to_string(tool) + "\")\n";
}

Options withColours() {
  Options o;
  o.colourByTool = 1;
  return o;
}

Options workedExampleAnswers() {
  Options o;
  o.start = {0, 0, 1.5f};
  o.colourByTool = 1;
  return o;
}

TEST(Conversion, WorkedExampleByteForByte) {
  std::string program = readFile(kFixtures + "/worked_example.up");
  std::string expected = readFile(kFixtures + "/worked_example.lsp");
  ASSERT_EQ(expected.size(), 580u);
  Outcome got = convert(program, workedExampleAnswers());
  // Compares raw bytes, not lf() text, so the line ends count too.
  EXPECT_EQ(got.script, expected);
  EXPECT_EQ(got.console, "");
  EXPECT_NE(got.script.find("\"_LINE\"\r\r\n\"25.000"), std::string::npos);
  // The same bytes whatever the line ends of the control program.
  std::string crlf;
  for (char c : program) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(convert(crlf, workedExampleAnswers()).script, expected);
}

TEST(Conversion, EmptyProgramIsJustTheFrame) {
  EXPECT_EQ(lf(convert("").script), std::string(kPrologue) + kEpilogue);
  EXPECT_EQ(convert("").console, "");
  // G2 and T3 are only remembered until a move comes; with none, not even a layer record is
  // written.
  EXPECT_EQ(body(convert("\n\nN5 G2\nN6 T3\n", withColours()).script), "");
}

// The body is in LF form without the frame. Options left out mean a start at 0,0,0, no colours and
// the second edition.
struct Case {
  const char* name;
  const char* program;
  std::string body;
  Options options = {};
};

// If the prologue or epilogue differs, body() puts "<no frame>" before the text, so a broken frame
// fails the first check as well.
void expectBodies(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Outcome got = convert(c.program, c.options);
    EXPECT_EQ(body(got.script), c.body) << c.name;
    EXPECT_EQ(lineFault(lf(got.script)), "") << c.name;
  }
}

// A chain reopened after an arc begins where the arc ended, and that point is labelled with the
// next straight block's number less one: with N20 following the arc to 15.00,5.00, it is written
// as N019, though the arc was N010.
TEST(Chains, OpenContinueCloseReopen) {
  // Used by the last case only: X-1250 takes 10.00 to -2.50, while Y-0.4 shifts 5.00 by too little
  // to show in two decimals.
  Options start{{10, 5, 1.5f}};
  expectBodies({
      {"first move opens from the start point", "N1 X1000\n",
       kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"10.00,0.00,0.00\"   ;N001\n" + kClose},
      {"a point per block, a Z move too", "N1 X1000\nN2 Z-500\nN3 Y1\n",
       kDefaultLayer + kOpen +
           "\"0.00,0.00,0.00\"\n\"10.00,0.00,0.00\"   ;N001\n\"10.00,0.00,-5.00\"   ;N002\n"
           "\"10.00,0.01,-5.00\"   ;N003\n" + kClose},
      {"reopened after an arc with the straight block's number less one",
       "N1 X1000\nN10 G2 X500 Y500 I500\nN20 G1 X100\n",
       kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"10.00,0.00,0.00\"   ;N001\n" + kClose +
           "(command \"_ARC\" \"15.00,5.00,0.00\" \"_E\"      \"10.00,0.00\" \"_R\" \"5.000\")   ;N010\n" +
           kOpen + "\"15.00,5.00,0.00\"   ;N019\n\"16.00,5.00,0.00\"   ;N020\n" + kClose},
      {"block numbers padded to three digits, longer in full", "N7 X1\nN1234 X1\nN-7 X1\n",
       kDefaultLayer + kOpen +
           "\"0.00,0.00,0.00\"\n\"0.01,0.00,0.00\"   ;N007\n\"0.02,0.00,0.00\"   ;N1234\n"
           "\"0.03,0.00,0.00\"   ;N-007\n" + kClose},
      {"a mode change alone takes effect at the next move", "N1 X100\nN2 G2\nN3 X100 Y100 I100\n",
       kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n" + kClose +
           "(command \"_ARC\" \"2.00,1.00,0.00\" \"_E\"      \"1.00,0.00\" \"_R\" \"1.000\")   ;N003\n"},
      {"dwell blocks are passed over", "N1 X100\nN2 G4 X500\nN3 Y100\n",
       kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n"
           "\"1.00,1.00,0.00\"   ;N003\n" + kClose},
      {"negative and tiny coordinates", "N1 X-1250 Y-0.4\n",
       kDefaultLayer + kOpen + "\"10.00,5.00,1.50\"\n\"-2.50,5.00,1.50\"   ;N001\n" + kClose, start},
  });
}

// _ARC draws counter-clockwise from its first point, so a clockwise arc is written from its end to
// its start. The radius is the length of the offset I, J: 300 and 400 give 5.000. Only the first
// point has a z, the one reached at the block's end: 1.50 with Z-100 gives 0.50.
TEST(Arcs, RecordsAndRadii) {
  Options start{{10, 5, 1.5f}};
  const std::string arc = "(command \"_ARC\" ";
  // Until a chain has opened, the default layer record is repeated before every arc; after one, as
  // in the Chains cases, arcs come without it.
  expectBodies({
      {"clockwise, given from its end", "N3 G2 X500 Y500 I500 J0\n",
       kDefaultLayer + arc + "\"15.00,10.00,1.50\" \"_E\"      \"10.00,5.00\" \"_R\" \"5.000\")   ;N003\n",
       start},
      {"counter-clockwise, from its start", "N3 G3 X500 Y500 I0 J500\n",
       kDefaultLayer + arc + "\"10.00,5.00,1.50\" \"_E\"       \"15.00,10.00\" \"_R\" \"5.000\")   ;N003\n",
       start},
      {"the start takes the block's final z", "N3 G3 X500 Y500 Z-100 J500\n",
       kDefaultLayer + arc + "\"10.00,5.00,0.50\" \"_E\"       \"15.00,10.00\" \"_R\" \"5.000\")   ;N003\n",
       start},
      {"signs of I and J play no part; no offsets give radius 0; the default layer before each",
       "N1 G2 X1 I300 J400\nN2 X1 I-300 J400\nN3 X1 I300 J-400\nN4 X1\n",
       kDefaultLayer + arc + "\"10.01,5.00,1.50\" \"_E\"      \"10.00,5.00\" \"_R\" \"5.000\")   ;N001\n" +
           kDefaultLayer + arc + "\"10.02,5.00,1.50\" \"_E\"      \"10.01,5.00\" \"_R\" \"5.000\")   ;N002\n" +
           kDefaultLayer + arc + "\"10.03,5.00,1.50\" \"_E\"      \"10.02,5.00\" \"_R\" \"5.000\")   ;N003\n" +
           kDefaultLayer + arc + "\"10.04,5.00,1.50\" \"_E\"      \"10.03,5.00\" \"_R\" \"0.000\")   ;N004\n",
       start},
  });
}

// With X and Y both zero the arc's ends coincide, so the block goes to the console instead of the
// script. Its Z still counts: Z5 lifts the point that reopens the chain to 0.05.
TEST(Arcs, FullCircleIsReportedAndTheChainGoesOn) {
  Outcome got = convert("N1 X1000\nN2 G2 X0 Y0 Z5 I500 G17\nN3 G1 X100\n");
  EXPECT_EQ(body(got.script), kDefaultLayer + kOpen +
                                  "\"0.00,0.00,0.00\"\n\"10.00,0.00,0.00\"   ;N001\n" + kClose +
                                  kOpen + "\"10.00,0.00,0.05\"   ;N002\n\"11.00,0.00,0.05\"   ;N003\n" +
                                  kClose);
  EXPECT_EQ(got.console, std::string("\n\x8e\xe8\xa8\xa1\xaa\xa0!!! \x8f\xae\xab\xad\xa0\xef "
                                     "\xae\xaa\xe0\xe3\xa6\xad\xae\xe1\xe2\xec:\n"
                                     "N2 G2 X0 Y0 Z5 I500 G17\n"
                                     "\x93\xa4\xa0\xab\xa8\xe2\xa5 \xa4\xa0\xad\xad\xeb\xa9 "
                                     "\xaa\xa0\xa4\xe0 \xa8\xa7 UP-\xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xeb!!!\n"));
  // The very first block, and a block without X and Y.
  Outcome first = convert("N1 G3 I5\r\nN2 G3 Z1\r\n");
  EXPECT_EQ(first.console, std::string(messages::kFullCircle) + "N2 G3 Z1\n" + messages::kDeleteBlock);
  Outcome shown = convert("G2 Y0 X0\n");
  EXPECT_EQ(shown.console, std::string(messages::kFullCircle) + "G2 Y0 X0\n" + messages::kDeleteBlock);
}

TEST(Arcs, OffPlaneArcsAreWarnedAndNotDrawn) {
  const char* program = "N1 G1 X1000\nN2 G2 G18 X500 Z500 I500\nN3 G1 X1000\nN4 X1000\n";
  const std::string head = kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"10.00,0.00,0.00\"   ;N001\n" + kClose;
  const std::string tail = "\"25.00,0.00,5.00\"   ;N003\n\"35.00,0.00,5.00\"   ;N004\n" + kClose;
  Outcome second = convert(program);
  EXPECT_EQ(body(second.script), head + kOpen + "\"10.00,0.00,0.00\"   ;N002\n" + tail);
  EXPECT_EQ(second.console,
            "WARNING!: \xa2 UP \xa5\xe1\xe2\xec G18(XZ)- \xe4\xa0\xa9\xab PROG.lsp "
            "\xa8\xe1\xaf\xae\xab\xec\xa7\xae\xa2\xa0\xe2\xec \xad\xa5\xab\xec\xa7\xef!)\n");
  Options first;
  first.rules = &kFirstEdition;
  Outcome one = convert(program, first);
  EXPECT_EQ(body(one.script), head + kOpen + "\"15.00,0.00,5.00\"   ;N002\n" + tail);
  EXPECT_EQ(one.console, second.console);

  Options named;
  named.outputName = "ABCDEFGHIJKLM.lsp";
  // N3 names no plane but is warned about too, since G19 stays in force from N2.
  Outcome yz = convert("N1 X1\nN2 G19 G3 Y5 Z5\nN3 G3 Y5 Z5\n", named);
  std::string warning = "WARNING!: \xa2 UP \xa5\xe1\xe2\xec G19(YZ)- \xe4\xa0\xa9\xab ABCDEFGHIJKLM.lsp "
                        "\xa8\xe1\xaf\xae\xab\xec\xa7\xae\xa2\xa0\xe2\xec \xad\xa5\xab\xec\xa7\xef!)\n";
  EXPECT_EQ(yz.console, warning + warning);
}

// A tool change closes the chain and restarts it at the end of the tool's block, so the move that
// brings the tool isn't drawn: T5 going from 1.00 to 2.00 writes 2.000 alone. A tool on the very
// first move opens an ordinary chain with both points.
TEST(ToolLayers, EveryUseOfAToolHasItsOwnLayer) {
  // T100, T150 and T-3 each restart the chain and leave the counts alone, so the next T99 gets
  // t99_2. In arc mode the tool block N3 moves to 3.00,0.00 without a record; N4 then ends at
  // 4.00,1.00 but is drawn from 2.00,1.00, where the last drawn arc ended.
  expectBodies({
      {"T2 T5 T2, the first at the first move", "N1 T2 X100\nN2 T5 X100\nN3 T2 X100\n",
       layer(2, 1) + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n" + kClose +
           layer(5, 1) + kRestart + "\"2.000,0.000,0.000\"   ;N2\n" + kClose + layer(2, 2) +
           kRestart + "\"3.000,0.000,0.000\"   ;N3\n" + kClose,
       withColours()},
      {"T1 and T99; T0 is no change; 100, 150, -3 fall back to layer 1 in white",
       "N1 T1 X1\nN2 T0 X1\nN3 T99 X1\nN4 T100 X1\nN5 T150 X1\nN6 T-3 X1\nN7 T99 X1\n",
       layer(1, 1) + kOpen + "\"0.00,0.00,0.00\"\n\"0.01,0.00,0.00\"   ;N001\n"
           "\"0.02,0.00,0.00\"   ;N002\n" + kClose + layer(99, 1) + kRestart +
           "\"0.030,0.000,0.000\"   ;N3\n" + kClose + kDefaultLayer + kWhite + kRestart +
           "\"0.040,0.000,0.000\"   ;N4\n" + kClose + kDefaultLayer + kWhite + kRestart +
           "\"0.050,0.000,0.000\"   ;N5\n" + kClose + kDefaultLayer + kWhite + kRestart +
           "\"0.060,0.000,0.000\"   ;N6\n" + kClose + layer(99, 2) + kRestart +
           "\"0.070,0.000,0.000\"   ;N7\n" + kClose,
       withColours()},
      {"a waiting change is overwritten by a later T", "N1 X100\nN2 T4\nN3 T6 G4 X5\nN4 X100\n",
       kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n" + kClose +
           layer(6, 1) + kRestart + "\"2.000,0.000,0.000\"   ;N4\n" + kClose,
       withColours()},
      {"in arc mode only the layer; the next arc starts before the tool block",
       "N1 X100\nN2 G2 X100 Y100 I100\nN3 T3 X100 Y-100\nN4 X100 Y100 I100\n",
       kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n" + kClose +
           "(command \"_ARC\" \"2.00,1.00,0.00\" \"_E\"      \"1.00,0.00\" \"_R\" \"1.000\")   ;N002\n" +
           layer(3, 1) +
           "(command \"_ARC\" \"4.00,1.00,0.00\" \"_E\"      \"2.00,1.00\" \"_R\" \"1.000\")   ;N004\n",
       withColours()},
      {"a first move in arc mode with a tool is drawn as the first chain", "N1 G3 T7 X100 Y100 J100\n",
       layer(7, 1) + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,1.00,0.00\"   ;N001\n" + kClose,
       withColours()},
      {"without colours, T words change nothing", "N1 G2 X1 Y1\nN2 T5 X1 Y2\nN3 G1 T2 X1\n",
       kDefaultLayer +
           "(command \"_ARC\" \"0.01,0.01,0.00\" \"_E\"      \"0.00,0.00\" \"_R\" \"0.000\")   ;N001\n" +
           kDefaultLayer +
           "(command \"_ARC\" \"0.02,0.03,0.00\" \"_E\"      \"0.01,0.01\" \"_R\" \"0.000\")   ;N002\n" +
           kDefaultLayer + kOpen + "\"0.02,0.03,0.00\"\n\"0.03,0.03,0.00\"   ;N003\n" + kClose},
  });
}

TEST(ToolLayers, FirstEditionZeroFillsTheRestartAndCountsEachTool) {
  Options o = withColours();
  o.rules = &kFirstEdition;
  std::string program = "N1 X1\n";
  std::string expected = kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"0.01,0.00,0.00\"   ;N001\n";
  // Each block adds 0.01, so block n ends at x = n/100 and the number serves for the coordinate
  // too. The loops cover blocks 2 to 199.
  int block = 2;
  // The second round must give t1_2 to t99_2, which shows that each tool is counted separately.
  for (int round = 1; round <= 2; ++round) {
    for (int tool = 1; tool <= 99; ++tool, ++block) {
      program += "N" + std::to_string(block) + " T" + std::to_string(tool) + " X1\n";
      char at[16];
      // Whole-number arithmetic with a fixed last zero keeps rounding out of the expectation:
      // block 150 gives 1.500.
      std::snprintf(at, sizeof at, "%d.%02d0", block / 100, block % 100);
      char number[16];
      std::snprintf(number, sizeof number, "%03d", block);
      expected += kClose + layer(tool, round) + kRestart + "\"" + at + ",0.000,0.000\"   ;N" + number + "\n";
    }
  }
  // One more step after block 199 gives 2.000. The label is the block's own number, 7 padded to
  // 007, not a running count.
  program += "N7 T100 X1\n";
  expected += kClose + kDefaultLayer + kWhite + kRestart + "\"2.000,0.000,0.000\"   ;N007\n" + kClose;
  EXPECT_EQ(body(convert(program, o).script), expected);
}

TEST(Conversion, LongLinesAreReadInPieces) {
  // The names count the whole line with its X10: 3 + 94 is 97 and 3 + 95 is 98.
  std::string pad97(94, ' '), pad98(95, ' ');
  // 97 characters and a line feed: one block.
  EXPECT_EQ(body(convert("X10" + pad97 + "\n").script),
            kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"0.10,0.00,0.00\"   ;N000\n" + kClose);
  // 98 characters: that block, then one of the line feed alone.
  EXPECT_EQ(body(convert("X10" + pad98 + "\nY5\n").script),
            kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"0.10,0.00,0.00\"   ;N000\n"
            "\"0.10,0.05,0.00\"   ;N000\n" + kClose);
  // A word across the 98th character loses its tail to the next piece.
  std::string split(96, ' ');
  // After 96 spaces only X1 fits into the first piece. The next begins with 23, which has no
  // letter before it, so the move is 0.01 and not 1.23.
  EXPECT_EQ(body(convert(split + "X123" + std::string(20, ' ') + "\n").script),
            kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"0.01,0.00,0.00\"   ;N000\n" + kClose);
  // A full circle shows the piece it was read in.
  Outcome piece = convert("N1 G2 X0" + std::string(120, ' ') + "\n");
  // The block's 8 characters and 90 spaces fill the piece of 98. The line feed is in the next
  // piece, so none stands before kDeleteBlock.
  EXPECT_EQ(piece.console, std::string(messages::kFullCircle) + "N1 G2 X0" + std::string(90, ' ') +
                               messages::kDeleteBlock);
}

TEST(Conversion, CtrlZAndTheLastLine) {
  // The block cut short by the Ctrl-Z is still converted; what follows it is dropped.
  EXPECT_EQ(body(convert("N1 X100\nN2 X100\x1aN3 X100\n").script),
            kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n"
            "\"2.00,0.00,0.00\"   ;N002\n" + kClose);
  // The end of the input ends a block as a line feed does, and the chain is still closed.
  EXPECT_EQ(body(convert("N1 X100").script),
            kDefaultLayer + kOpen + "\"0.00,0.00,0.00\"\n\"1.00,0.00,0.00\"   ;N001\n" + kClose);
}

TEST(Conversion, StartPointIsTakenInSinglePrecision) {
  Options o;
  o.start = {12.345f, 0.125f, -0.001f};
  // 12.345f is 12.345000267..., 0.125 is exact and rounds away from zero.
  EXPECT_EQ(body(convert("X0\n", o).script),
            kDefaultLayer + kOpen + "\"12.35,0.13,-0.00\"\n\"12.35,0.13,-0.00\"   ;N000\n" + kClose);
  Options huge;
  // An infinite start must come out as the digits of the largest finite double, padded with zeros,
  // and not as the word inf.
  huge.start = {__builtin_huge_valf(), 0, 0};
  std::string script = lf(convert("X0\n", huge).script);
  EXPECT_NE(script.find("\"179769313486231570000"), std::string::npos);
  EXPECT_EQ(script.find("inf"), std::string::npos);
}

}  // namespace
}  // namespace trajecta::testing

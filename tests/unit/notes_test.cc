// The reader's notes, the blocks' places and the moves the drawing leaves
// out, as the batches carry them when notes are looked for.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/program_generator.h"
#include "engine/converter.h"
#include "platform/encoding.h"
#include "tests/generated_programs.h"
#include "tests/note_cases.h"
#include "tests/unit/convert.h"

namespace trajecta::testing {
namespace {

// Note texts are in code page 866 and the table of cases is in UTF-8, so they are brought to one
// encoding before they are compared.
std::string utf8(const char* cp866) {
  std::string out;
  encoding::cp866ToUtf8(cp866, out);
  return out;
}

// Puts a space after each id, the last one too, which is why the expected strings below end in a
// space.
std::string kinds(const std::vector<Note>& notes) {
  std::string all;
  for (const Note& n : notes) all += std::string(noteKindId(n.kind)) + " ";
  return all;
}

Options alone(int colourByTool = 0) {
  Options o;
  o.colourByTool = colourByTool;
  o.workers = o.finders = 0;
  return o;
}

TEST(Notes, EachSlipGetsItsNote) {
  for (const NoteCase& c : kNoteCases) {
    SCOPED_TRACE(c.program);
    Noted noted = convertNoting(c.program, alone(c.colourByTool));
    // Asserted, not just expected, because the first note is read next; on failure the kinds found
    // are printed.
    ASSERT_EQ(noted.notes.size(), 1u) << kinds(noted.notes);
    const Note& n = noted.notes[0];
    EXPECT_STREQ(noteKindId(n.kind), c.kind);
    EXPECT_EQ(n.blockIndex, c.block);
    EXPECT_EQ(n.numbered, c.numbered);
    // The block number is compared only where the block has one.
    if (c.numbered) {
      EXPECT_EQ(n.block, c.number);
    }
    EXPECT_EQ(n.line, c.line);
    EXPECT_EQ(n.column, c.column);
    EXPECT_EQ(n.length, c.length);
    EXPECT_EQ(utf8(n.text), c.text);
  }
}

TEST(Notes, ASlipInATWordCountsOnlyWithColoursByTool) {
  // The literal is split after the hex escape because an escape takes in all hex digits that
  // follow it, and the 5 would become part of it.
  for (const char* program : {"N1 X1 T 5\n", "N1 X1 t5\n", "N1 X1 \xa5" "5\n", "N1 X1 T5 T6\n", "N1 X1 T1.5\n"}) {
    EXPECT_EQ(kinds(convertNoting(program, alone(0)).notes), "") << program;
    EXPECT_EQ(convertNoting(program, alone(1)).notes.size(), 1u) << program;
  }
  // A Cyrillic Т may stand for N as well.
  EXPECT_EQ(kinds(convertNoting("X1 \x92" "5\n", alone(0)).notes), "cyrillic-letter ");
}

// Converts each case twice with the same options, with and without looking for notes, and wants
// the same bytes from both.
TEST(Notes, ChangeNeitherTheScriptNorTheConsole) {
  for (const NoteCase& c : kNoteCases) {
    Noted noted = convertNoting(c.program, alone(c.colourByTool));
    Outcome plain = convert(c.program, alone(c.colourByTool));
    EXPECT_EQ(noted.script, plain.script) << c.program;
    EXPECT_EQ(noted.console, plain.console) << c.program;
  }
}

// Whether `kind` is the interpreter's: a move the drawing leaves out.
bool leavesOut(NoteKind kind) { return kind == NoteKind::kToolChangeMove || kind == NoteKind::kDwellYZ; }

TEST(Notes, CanonicalProgramsHaveNone) {
  std::string worked = readFile(TRAJECTA_FIXTURES "/worked_example.up");
  for (const std::string& program : {worked, bench::generateProgram(20000, 1), bench::generateProgram(3000, 7)}) {
    EXPECT_EQ(kinds(convertNoting(program, alone(0)).notes), "") << program.substr(0, 200);
  }
  // With colours by tool, a tool change whose move goes across is said
  // (the worked example's N5 T2 Y-1000); one that moves in Z alone, as
  // the generated programs' do, is not.
  EXPECT_EQ(kinds(convertNoting(worked, alone(1)).notes), "tool-change-move ");
  EXPECT_EQ(kinds(convertNoting(bench::generateProgram(20000, 1), alone(1)).notes), "");
  // Well-formed words, whatever the blocks do: no note of the reader's.
  std::mt19937 random(1);
  // The seed is fixed, so a failing program comes up again on the next run. Random blocks may well
  // hold moves the drawing leaves out, so those two kinds of note are let through.
  for (int k = 0; k < 100; ++k) {
    std::string program;
    for (const Block& b : randomProgram(random)) program += b.text;
    for (const Note& n : convertNoting(program, alone(1)).notes)
      EXPECT_TRUE(leavesOut(n.kind)) << noteKindId(n.kind) << "\n" << program;
  }
}

// Coordinates are in hundredths and add up: X100 moves by 1. The dwell's X300 moves nothing but
// its Y50 does, giving (1, 0.5, 0).
TEST(Notes, EveryBlockHasItsPlaceAndTheReadersPositionAfterIt) {
  // Longer than 98 characters, so it is read as two blocks: the first has X100, the second starts
  // at column 98 of the same line, still among the dashes, and has Y200.
  std::string cut = "N3 X100 (" + std::string(100, '-') + ") Y200\r\n";
  // The bare % and the empty line are blocks too and leave the position as it was; the last line
  // counts although no line end follows it. That makes seven places for six lines.
  std::string program = "%\r\nN1 X100\r\nN2 G4 X300 Y50\r\n" + cut + "\r\nN4 T2 Z-5";
  Noted noted = convertNoting(program, alone(1));
  struct Place {
    long long line;
    int column;
    Point3 position;
  } expected[] = {
      {1, 0, {0, 0, 0}},   {2, 0, {1, 0, 0}},     {3, 0, {1, 0.5, 0}}, {4, 0, {2, 0.5, 0}},
      {4, 98, {2, 2.5, 0}}, {5, 0, {2, 2.5, 0}}, {6, 0, {2, 2.5, -0.05}},
  };
  ASSERT_EQ(noted.places.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    const BlockPlace& p = noted.places[k];
    EXPECT_EQ(p.blockIndex, int(k));
    EXPECT_EQ(p.line, expected[k].line) << k;
    EXPECT_EQ(p.column, expected[k].column) << k;
    EXPECT_DOUBLE_EQ(p.position.x, expected[k].position.x) << k;
    EXPECT_DOUBLE_EQ(p.position.y, expected[k].position.y) << k;
    EXPECT_DOUBLE_EQ(p.position.z, expected[k].position.z) << k;
  }
}

TEST(Notes, TheMovesTheDrawingLeavesOutAreRecordsOfTheirOwn) {
  // A tool change's own move, a dwell's Y, an arc in XZ, a full circle.
  std::string program =
      "N1 X100\nN2 T2 X100 Y100\nN3 G4 X5 Y-50\nN4 G18 G2 X100 Z100 I50\nN5 G17 G1 X100\nN6 G2 Z-100 I10\n";
  // Colours by tool are on, so N2 is a tool change whose own move is left out. N1 and N5 are drawn
  // and give no record, which is why block indexes 0 and 4 are missing from the list.
  Noted noted = convertNoting(program, alone(1));
  struct Move {
    int block;
    long long number;
    Point3 from, to;
  } expected[] = {
      {1, 2, {1, 0, 0}, {2, 1, 0}},
      {2, 3, {2, 1, 0}, {2, 0.5, 0}},
      {3, 4, {2, 0.5, 0}, {3, 0.5, 1}},
      {5, 6, {4, 0.5, 1}, {4, 0.5, 0}},
  };
  ASSERT_EQ(noted.leftOut.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    const Record& r = noted.leftOut[k];
    // The record holds the move's start in its at field; the end has to be asked of leftOutEnd.
    // For N4 they are (2, 0.5, 0) and (3, 0.5, 1).
    Point3 to = leftOutEnd(r);
    EXPECT_EQ(r.blockIndex, expected[k].block);
    EXPECT_EQ(r.block, expected[k].number);
    EXPECT_DOUBLE_EQ(r.at.x, expected[k].from.x) << k;
    EXPECT_DOUBLE_EQ(r.at.y, expected[k].from.y) << k;
    EXPECT_DOUBLE_EQ(r.at.z, expected[k].from.z) << k;
    EXPECT_DOUBLE_EQ(to.x, expected[k].to.x) << k;
    EXPECT_DOUBLE_EQ(to.y, expected[k].to.y) << k;
    EXPECT_DOUBLE_EQ(to.z, expected[k].to.z) << k;
  }
  // Only the tool change and the dwell are said.
  EXPECT_EQ(kinds(noted.notes), "tool-change-move dwell-y-z ");
}

// 48 pairs of x1 make 96 characters, short enough for the line to stay one block, and each pair
// gives one note. Note 49 is thus the second of block 1, at column 2.
TEST(Notes, ABlockFullOfSlipsKeepsThemAllInOrder) {
  std::string block;
  while (block.size() < 96) block += "x1";
  Noted noted = convertNoting(block + "\n" + block + "\n", alone());
  ASSERT_EQ(noted.notes.size(), 96u);
  for (size_t k = 0; k < noted.notes.size(); ++k) {
    EXPECT_EQ(noted.notes[k].blockIndex, int(k / 48));
    EXPECT_EQ(noted.notes[k].column, int(k % 48) * 2);
  }
}

TEST(Notes, ManyNotesAreSpooledInTheirOrder) {
  std::string program;
  // Each block has two slips, the small x and the space after X, so 3000 blocks give 6000 notes.
  // Note 5 belongs to block 2 and is the space.
  for (int k = 0; k < 3000; ++k) program += "N" + std::to_string(k) + " x1 X 2\n";
  MemoryText text(program);
  convert::Settings settings;
  settings.notes = true;
  convert::Result result;
  convert::convert(text, settings, {}, result);
  ASSERT_EQ(result.notes.count(), 6000);
  long long k = 0;
  result.notes.forEach([&k](const Note& n) {
    EXPECT_EQ(n.block, k / 2);
    EXPECT_EQ(n.kind, k % 2 == 0 ? NoteKind::kSmallLetter : NoteKind::kSpaceAfterAddress);
    ++k;
  });
  // Shows that forEach went through all the notes; the checks inside it would also pass if it
  // stopped early.
  EXPECT_EQ(k, 6000);
}

}  // namespace
}  // namespace trajecta::testing

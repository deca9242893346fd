// trajecta -e N [-c] -s X,Y,Z writes byte for byte the drawing script that
// trajectaN writes when its dialogue is answered X, Y, Z (and Y for the
// colours): both built programs run, on the fixtures and on generated
// programs, from start points whose single-precision reading shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/program_generator.h"
#include "tests/cli/cli.h"
#include "tests/unit/convert.h"

namespace trajecta::cli_test {
namespace {

using e2e::Outcome;
using e2e::TempDir;

// The programs compared: the fixtures, a program whose start point shows
// in its first point and its chain-restart record, and generated programs
// of several batches (several threads) with tool changes, arcs and CR LF.
struct Program {
  const char* name;
  std::string text;
};
const std::vector<Program>& programs() {
  static const std::vector<Program> all = {
      {"the worked example", testing::readFile(TRAJECTA_FIXTURES "/worked_example.up")},
      {"the text rules", testing::readFile(TRAJECTA_SOURCE "/tests/windows/text_rules.up")},
      {"a tool change before any X or Y", "N1 Z100\nN2 T3 Z-100\nN3 X100\n"},
      {"generated, seed 1", bench::generateProgram(3000, 1)},
      {"generated, seed 7", bench::generateProgram(5000, 7)},
  };
  return all;
}

// Start points as typed: X, Y and Z.
struct Start {
  const char* x;
  const char* y;
  const char* z;
};
const Start kStarts[] = {
    {"0", "0", "1.5"},
    {"12.3", "-4.56", "0.001"},
    // 1.115 is 1.11500000954 as a float (1.12 to two decimals, where the
    // double gives 1.11), 2.0005 is 2.00049996 (2.000 to three, where the
    // double gives 2.001), 16777217 is 16777216.
    {"1.115", "2.0005", "16777217"},
    {"1e1", "-0", ".5"},
    {"-12.5", "0", "3"},
};

// "\nЦвет по инструменту (Y/N)?\n" and "Для продолжения нажмите любую
// клавишу!\n", the dialogue's texts the keys wait for, as the C locale
// shows them.
const std::string kColourQuestion = cp866("\nЦвет по инструменту (Y/N)?\n");
const std::string kPressAnyKey = cp866("Для продолжения нажмите любую клавишу!\n");

// The script that trajectaN writes in its dialogue, answered through a
// terminal of its own.
std::string fromTheDialogue(int edition, bool colours, const std::string& program, const Start& s) {
  TempDir dir;
  dir.write("PROG.UP", program);
  e2e::Options options;
  options.stdinBytes = std::string("PROG.UP\n") + s.x + "\n" + s.y + "\n" + s.z + "\n";
  options.steps = {e2e::awaitThenKey(kColourQuestion, colours ? "Y" : "N"),
                   e2e::awaitThenKey(kPressAnyKey, "\r")};
  Outcome got = e2e::run(edition == 1 ? TRAJECTA1 : TRAJECTA2, dir, options);
  EXPECT_EQ(got.status, edition == 1 ? 13 : 0);
  EXPECT_EQ(got.keyAwaited, (std::vector<bool>{true, true}));
  return dir.read("PROG.lsp");
}

// The script that trajecta writes with the same settings on its command
// line.
std::string fromTheCommandLine(int edition, bool colours, const std::string& program, const Start& s) {
  TempDir dir;
  dir.write("PROG.UP", program);
  std::vector<std::string> arguments = {"-e", std::to_string(edition)};
  if (colours) arguments.push_back("-c");
  arguments.insert(arguments.end(), {"-s", std::string(s.x) + "," + s.y + "," + s.z, "PROG.UP"});
  Outcome got = trajecta(dir, arguments);
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.err, "");
  return dir.read("PROG.lsp");
}

void expectTheEditionsScripts(int edition, bool colours) {
  for (const Program& p : programs()) {
    for (const Start& s : kStarts) {
      SCOPED_TRACE(std::string(p.name) + ", from " + s.x + " " + s.y + " " + s.z);
      std::string dialogue = fromTheDialogue(edition, colours, p.text, s);
      std::string line = fromTheCommandLine(edition, colours, p.text, s);
      ASSERT_FALSE(dialogue.empty());
      EXPECT_TRUE(line == dialogue) << "the scripts differ, " << line.size() << " bytes against "
                                    << dialogue.size();
    }
  }
}

TEST(Editions, SecondWithoutColours) { expectTheEditionsScripts(2, false); }
TEST(Editions, SecondWithColours) { expectTheEditionsScripts(2, true); }
TEST(Editions, FirstWithoutColours) { expectTheEditionsScripts(1, false); }
TEST(Editions, FirstWithColours) { expectTheEditionsScripts(1, true); }

// The single-precision start point shows in the script: in its first
// point, and in the chain-restart record after a tool change, whose three
// decimals tell the float 2.0005 (2.000) from the double (2.001).
TEST(Editions, TheStartPointsSinglePrecisionShows) {
  const Start start = {"1.115", "2.0005", "16777217"};
  for (int edition : {2, 1}) {
    SCOPED_TRACE(edition);
    std::string script = fromTheCommandLine(edition, true, "N1 Z100\nN2 T3 Z-100\nN3 X100\n", start);
    std::string restart = edition == 1 ? "\"1.115,2.000,16777216.000\"   ;N002\r\n"
                                       : "\"1.115,2.000,16777216.000\"   ;N2\r\n";
    EXPECT_NE(script.find("(command \"_LINE\"\r\n\"1.12,2.00,16777216.00\"\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find(restart), std::string::npos) << script;
  }
}

}  // namespace
}  // namespace trajecta::cli_test

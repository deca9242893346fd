// The command line of trajecta: the options read as getopt_long reads
// them, the strict start point, and the outputs' names.
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/options.h"
#include "convert/output_kinds.h"
#include "convert/texts.h"
#include "platform/answers.h"

namespace trajecta::convert {
namespace {

// A float as its shortest exact text, "-0" for minus zero.
std::string shown(float value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// What the options came to, in one line: the formats, the edition, the
// start point, then only what differs from the defaults, then the programs.
std::string describe(const Options& o) {
  std::string d;
  d += (o.formats & kLsp) ? "lsp" : "";
  d += (o.formats & kDxf) ? "+dxf" : "";
  d += (o.formats & kHtml) ? "+html" : "";
  d += " e" + std::to_string(o.edition);
  d += " " + shown(o.start.x) + "," + shown(o.start.y) + "," + shown(o.start.z);
  if (o.colourByTool) d += " c";
  if (o.quiet) d += " q";
  if (o.help) d += " help";
  if (o.version) d += " version";
  if (!o.output.empty()) d += " o=" + o.output;
  if (!o.directory.empty()) d += " d=" + o.directory;
  for (const std::string& p : o.programs) d += " [" + p + "]";
  return d;
}

TEST(CommandLine, OptionsAsGetoptLongReadsThem) {
  struct Case {
    std::vector<std::string> arguments;
    const char* options;
  } cases[] = {
      {{"P"}, "lsp e2 0,0,0 [P]"},
      // Short options alone, run together, and with their values attached
      // or in the next word.
      {{"-c", "-q", "P"}, "lsp e2 0,0,0 c q [P]"},
      {{"-qc", "P"}, "lsp e2 0,0,0 c q [P]"},
      {{"-e1", "P"}, "lsp e1 0,0,0 [P]"},
      {{"-e", "1", "P"}, "lsp e1 0,0,0 [P]"},
      {{"-fdxf", "P"}, "+dxf e2 0,0,0 [P]"},
      {{"-f", "dxf,lsp", "P"}, "lsp+dxf e2 0,0,0 [P]"},
      {{"-f", "lsp,lsp", "-o", "x", "P"}, "lsp e2 0,0,0 o=x [P]"},
      {{"-cqe1", "P"}, "lsp e1 0,0,0 c q [P]"},
      {{"-cs1,2,3", "P"}, "lsp e2 1,2,3 c [P]"},
      {{"-qo", "out.lsp", "P"}, "lsp e2 0,0,0 q o=out.lsp [P]"},
      // A value taken whatever it begins with.
      {{"-s", "-12.5,0,3", "P"}, "lsp e2 -12.5,0,3 [P]"},
      {{"-s-12.5,0,3", "P"}, "lsp e2 -12.5,0,3 [P]"},
      {{"--start", "-1,-2,-3", "P"}, "lsp e2 -1,-2,-3 [P]"},
      {{"-o", "-q", "P"}, "lsp e2 0,0,0 o=-q [P]"},
      {{"-d", "--", "P"}, "lsp e2 0,0,0 d=-- [P]"},
      {{"-o", "-", "P"}, "lsp e2 0,0,0 o=- [P]"},
      // Long options, their values after "=" or in the next word.
      {{"--start=1.5,-2,3e1", "P"}, "lsp e2 1.5,-2,30 [P]"},
      {{"--start", "1,2,3", "P"}, "lsp e2 1,2,3 [P]"},
      {{"--format=lsp,dxf", "--edition=1", "--colour-by-tool", "--quiet", "P"}, "lsp+dxf e1 0,0,0 c q [P]"},
      {{"--output=a=b", "P"}, "lsp e2 0,0,0 o=a=b [P]"},
      {{"--directory", "out", "P", "Q"}, "lsp e2 0,0,0 d=out [P] [Q]"},
      {{"--help"}, "lsp e2 0,0,0 help"},
      {{"--version"}, "lsp e2 0,0,0 version"},
      // Any beginning of a long name: no two of them begin alike.
      {{"--f", "dxf", "--e=1", "--s=1,2,3", "--c", "--q", "--o", "x", "P"}, "+dxf e1 1,2,3 c q o=x [P]"},
      {{"--colour", "--qui", "--dir=d", "--out", "x", "P"}, "lsp e2 0,0,0 c q o=x d=d [P]"},
      {{"--h"}, "lsp e2 0,0,0 help"},
      {{"--v"}, "lsp e2 0,0,0 version"},
      {{"--vers", "P"}, "lsp e2 0,0,0 version [P]"},
      // "--" ends the options; "-" alone is a name.
      {{"--", "-c", "--quiet", "-"}, "lsp e2 0,0,0 [-c] [--quiet] [-]"},
      {{"-c", "--", "--", "P"}, "lsp e2 0,0,0 c [--] [P]"},
      {{"-"}, "lsp e2 0,0,0 [-]"},
      // Options after programs, and between them, in any order.
      {{"P", "-c", "Q", "-e", "1", "R"}, "lsp e1 0,0,0 c [P] [Q] [R]"},
      {{"P", "--start=1,2,3"}, "lsp e2 1,2,3 [P]"},
      // The last of an option given twice counts.
      {{"-e1", "-e2", "-s1,1,1", "-s", "2,2,2", "P"}, "lsp e2 2,2,2 [P]"},
      // Help and version need no program.
      {{"-h", "-o", "x", "P", "Q"}, "lsp e2 0,0,0 help o=x [P] [Q]"},
      {{"-qh"}, "lsp e2 0,0,0 q help"},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (const std::string& a : c.arguments) typed += " '" + a + "'";
    Parsed got = parseArguments(c.arguments);
    EXPECT_STREQ(got.error, "") << typed << ": " << got.quoted;
    EXPECT_EQ(describe(got.options), c.options) << typed;
  }
}

TEST(CommandLine, UsageErrorsWithWhatTheyAreAbout) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
    const char* quoted;
  } cases[] = {
      {{}, texts::kNoProgram, ""},
      {{"-c", "-q"}, texts::kNoProgram, ""},
      {{"--"}, texts::kNoProgram, ""},
      {{"-x", "P"}, texts::kUnknownOption, "-x"},
      {{"-qx", "P"}, texts::kUnknownOption, "-x"},
      {{"-c5", "P"}, texts::kUnknownOption, "-5"},
      {{"-C", "P"}, texts::kUnknownOption, "-C"},
      {{"--bogus", "P"}, texts::kUnknownOption, "--bogus"},
      {{"--color-by-tool", "P"}, texts::kUnknownOption, "--color-by-tool"},
      {{"--starts=1,2,3", "P"}, texts::kUnknownOption, "--starts=1,2,3"},
      {{"--=1", "P"}, texts::kUnknownOption, "--=1"},
      {{"--quiet=yes", "P"}, texts::kNoValueTaken, "--quiet=yes"},
      {{"--colour-by-tool=", "P"}, texts::kNoValueTaken, "--colour-by-tool="},
      {{"--help=1"}, texts::kNoValueTaken, "--help=1"},
      {{"P", "-s"}, texts::kMissingValue, "-s"},
      {{"P", "-cs"}, texts::kMissingValue, "-s"},
      {{"P", "--start"}, texts::kMissingValue, "--start"},
      {{"P", "--st"}, texts::kMissingValue, "--st"},
      {{"-o", "", "P"}, texts::kMissingValue, "-o"},
      {{"--output=", "P"}, texts::kMissingValue, "--output="},
      {{"-d", "", "P"}, texts::kMissingValue, "-d"},
      {{"-e", "3", "P"}, texts::kBadEdition, "3"},
      {{"-e", "", "P"}, texts::kBadEdition, ""},
      {{"--edition=02", "P"}, texts::kBadEdition, "02"},
      {{"-e", "1 ", "P"}, texts::kBadEdition, "1 "},
      {{"-f", "pdf", "P"}, texts::kUnknownFormat, "pdf"},
      {{"-f", "LSP", "P"}, texts::kUnknownFormat, "LSP"},
      {{"-f", "lsp,", "P"}, texts::kUnknownFormat, "lsp,"},
      {{"-f", "", "P"}, texts::kUnknownFormat, ""},
      {{"-f", "lsp dxf", "P"}, texts::kUnknownFormat, "lsp dxf"},
      {{"-f", "html,", "P"}, texts::kUnknownFormat, "html,"},
      {{"-o", "x", "--format=lsp,html", "P"}, texts::kOutputForOne, ""},
      {{"-s", "1,2", "P"}, texts::kBadStart, "1,2"},
      {{"--start=", "P"}, texts::kBadStart, ""},
      {{"-o", "x", "P", "Q"}, texts::kOutputForOne, ""},
      {{"-o", "x", "-f", "lsp,dxf", "P"}, texts::kOutputForOne, ""},
      // The first error is the one told, whatever follows it.
      {{"-x", "-e", "3", "P"}, texts::kUnknownOption, "-x"},
      {{"-e", "3", "-x", "P"}, texts::kBadEdition, "3"},
      {{"-h", "-x"}, texts::kUnknownOption, "-x"},
  };
  for (const Case& c : cases) {
    std::string typed;
    for (const std::string& a : c.arguments) typed += " '" + a + "'";
    Parsed got = parseArguments(c.arguments);
    EXPECT_STREQ(got.error, c.error) << typed;
    EXPECT_EQ(got.quoted, c.quoted) << typed;
  }
}

// The start point from the command line is the one the dialogue reads from
// the same numbers, typed one after the other.
StartPoint asTheDialogueReadsIt(const std::string& x, const std::string& y, const std::string& z) {
  std::string typed = x + "\n" + y + "\n" + z + "\n";
  MemorySource source(typed);
  AnswerReader reader(source);
  StartPoint read{};
  EXPECT_TRUE(reader.readNumber(read.x) && reader.readNumber(read.y) && reader.readNumber(read.z)) << typed;
  return read;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CommandLine, StartPointsAcceptedAsTheDialogueReadsThem) {
  struct Case {
    std::string x, y, z;
    StartPoint expected;
  } cases[] = {
      {"0", "0", "1.5", {0, 0, 1.5f}},
      {"1e1", "-0.5", ".5", {10, -0.5f, 0.5f}},
      {"+1", "1.", "1E+1", {1, 1, 10}},
      // Single precision: what the dialogue makes of the digits.
      {"12.3", "1.115", "16777217", {12.3f, 1.115f, 16777216.0f}},
      {"-0", "-0.0", "0", {-0.0f, -0.0f, 0}},
      {"123456.789", "0.000001", "-99999.99", {123456.789f, 0.000001f, -99999.99f}},
      {"00012", "1e-50", "3.40282347e38", {12, 0, 3.40282347e38f}},
  };
  for (const Case& c : cases) {
    std::string text = c.x + "," + c.y + "," + c.z;
    StartPoint got{7, 7, 7};
    ASSERT_TRUE(parseStartPoint(text, got)) << text;
    StartPoint dialogue = asTheDialogueReadsIt(c.x, c.y, c.z);
    const float gotXyz[] = {got.x, got.y, got.z};
    const float dialogueXyz[] = {dialogue.x, dialogue.y, dialogue.z};
    const float expectedXyz[] = {c.expected.x, c.expected.y, c.expected.z};
    for (int k = 0; k < 3; ++k) {
      EXPECT_TRUE(sameBits(gotXyz[k], dialogueXyz[k])) << text << " #" << k << ": " << shown(gotXyz[k]);
      EXPECT_TRUE(sameBits(gotXyz[k], expectedXyz[k])) << text << " #" << k << ": " << shown(gotXyz[k]);
    }
  }
}

TEST(CommandLine, StartPointsRefused) {
  const char* refused[] = {
      "1,2", "1,2,3,4", "1,,3", "a,b,c", "1, 2,3", " 1,2,3", "1,2,3 ", "1,2 ,3", "1,2,\t3",
      "1,2,3\n", "", ",", ",,", "1,2,", ",2,3", "1,2,3,", "1;2;3", "1 2 3", "1e,2,3", "1e+,2,3",
      "1.2.3,0,0", "+,0,0", ".,0,0", "-,0,0", "inf,0,0", "nan,0,0", "0x10,0,0", "1,2,3x",
      "1\xd0\x8c,2,3"};
  for (const char* text : refused) {
    StartPoint start{7, 8, 9};
    EXPECT_FALSE(parseStartPoint(text, start)) << "'" << text << "'";
    // Nothing taken from a refused point.
    EXPECT_EQ(start.x, 7);
    EXPECT_EQ(start.y, 8);
    EXPECT_EQ(start.z, 9);
  }
  // A NUL byte inside the value is no end of it.
  StartPoint start{};
  EXPECT_FALSE(parseStartPoint(std::string("1,2,3\0" "4", 7), start));
}

TEST(CommandLine, OutputNames) {
  struct Case {
    const char* program;
    const char* extension;
    const char* directory;
    const char* output;
  } cases[] = {
      {"PROG.UP", "lsp", "", "PROG.lsp"},
      {"PROG.UP", "dxf", "", "PROG.dxf"},
      {"d.e.f", "lsp", "", "d.e.lsp"},
      {"PROGRAM12", "lsp", "", "PROGRAM12.lsp"},
      {"ABCDEFGHIJKLMNOPQRST.UP", "lsp", "", "ABCDEFGHIJKLMNOPQRST.lsp"},
      {".UP", "lsp", "", ".lsp"},
      {"PROG.", "lsp", "", "PROG.lsp"},
      {"prog.lsp", "lsp", "", "prog.lsp"},
      {"\xd0\x94\xd0\x95\xd0\xa2\xd0\x90\xd0\x9b\xd0\xac.UP", "dxf", "",
       "\xd0\x94\xd0\x95\xd0\xa2\xd0\x90\xd0\x9b\xd0\xac.dxf"},
      // Beside the program, whatever dots its directories have.
      {"dir.v2/PROG", "lsp", "", "dir.v2/PROG.lsp"},
      {"dir.v2/PROG.UP", "dxf", "", "dir.v2/PROG.dxf"},
      {"../a.b/c.d/e", "lsp", "", "../a.b/c.d/e.lsp"},
      {"/abs/x.y/PROG.UP", "lsp", "", "/abs/x.y/PROG.lsp"},
      {"./.UP", "lsp", "", "./.lsp"},
      // In the directory of -d, the program's directory left behind.
      {"PROG.UP", "lsp", "out", "out/PROG.lsp"},
      {"dir.v2/PROG", "dxf", "out", "out/PROG.dxf"},
      {"/abs/x.y/d.e.f", "lsp", "out/", "out/d.e.lsp"},
      {"PROG.UP", "lsp", "/", "/PROG.lsp"},
      {"PROG.UP", "lsp", "a.b", "a.b/PROG.lsp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outputNameFor(c.program, c.extension, c.directory), c.output)
        << c.program << " " << c.extension << " -d '" << c.directory << "'";
  }
}

}  // namespace
}  // namespace trajecta::convert

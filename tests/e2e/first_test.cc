// trajecta1 run end to end, as an operator runs it.
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected.h"

namespace trajecta::e2e {
namespace {

// The tests lay out a control program in a fresh temporary directory, hand the answers and keys to
// run(), and compare exit status, console text and drawing script with texts kept on the tests'
// side. The directory goes away with its TempDir, so a script has to be read back before that
// scope ends. Scripts compared line by line pass through linesOf, directly or by way of
// layersAndColours. With a terminal, a run that converts ends with the code of its final key, and
// one whose files fail ends with 1.
const std::string kProgram = TRAJECTA1;

// Each line keeps its ending, so a lone \n where \r\n belongs shows up as a difference. A last
// line without an ending is kept too, and an empty text gives no lines: "a\r\nb" becomes "a\r\n"
// and "b".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    // npos is caught before the 1 is added: npos + 1 wraps to 0, which would send the loop back to
    // the start for ever.
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(from, end - from));
    from = end;
  }
  return lines;
}

TEST(First, WorkedExampleDiffersFromTheSecondEditionInTwoLines) {
  TempDir dir;
  dir.write("PROG.UP", kWorkedExample);
  Outcome got = run(kProgram, dir, dialogue("PROG.UP\n0\n0\n1.5\n", "Y"));
  // 13 is the carriage return that dialogue() sends as the final key when none is given.
  EXPECT_EQ(got.status, 13);
  EXPECT_EQ(got.out, firstComplete("PROG.lsp"));
  EXPECT_EQ(got.keyAwaited, (std::vector<bool>{true, true}));
  EXPECT_TRUE(got.terminalRestored);

  std::string mine = dir.read("PROG.lsp");
  EXPECT_EQ(mine.size(), 577u);
  std::vector<std::string> first = linesOf(mine), second = linesOf(workedExampleScript());
  // Has to stop the test when it fails, as the loop below indexes both lists by the length of the
  // first.
  ASSERT_EQ(first.size(), second.size());
  std::vector<std::pair<std::string, std::string>> differing;
  for (std::size_t i = 0; i < first.size(); ++i) {
    // The second edition's line goes first in the pair, as in the expected list.
    if (first[i] != second[i]) differing.emplace_back(second[i], first[i]);
  }
  EXPECT_EQ(differing,
            (std::vector<std::pair<std::string, std::string>>{
                {"(command \"_ARC\" \"15.00,10.00,1.50\" \"_E\"      \"10.00,5.00\" \"_R\" \"5.000\")   ;N003\r\n",
                 "(command \"_ARC\" \"15.00,10.00,1.50\" \"_E\" \"10.00,5.00\" \"_R\" \"5.000\")   ;N003\r\n"},
                {"\"25.000,0.000,1.500\"   ;N5\r\n", "\"25.000,0.000,1.500\"   ;N005\r\n"},
            }));
}

TEST(First, BeforeTheNameTheConsoleShowsOnlyItsPrompt) {
  TempDir dir;
  dir.write("PROG.UP", kWorkedExample);
  Options options;
  options.input = Input::kPipe;
  Step name;
  name.awaited = kAskNameShort;
  // Sent only once the prompt has appeared, so the output length noted at that step holds nothing
  // printed in reply to the name.
  name.input = "PROG.UP\n0 0 1.5\n";
  options.steps = {name, awaitThenKey(kColourQuestion, "n"), awaitThenKey(kPressAnyKey, " ")};
  Outcome got = run(kProgram, dir, options);
  ASSERT_EQ(got.stepsReached, 3u);
  EXPECT_EQ(got.outAtStep[0], kAskNameShort.size());
  EXPECT_EQ(got.out, firstComplete("PROG.lsp"));
  EXPECT_EQ(got.status, 32);
  // Two entries for three steps: the name step has neither keys nor a signal and adds none.
  EXPECT_EQ(got.keyAwaited, (std::vector<bool>{true, true}));
  EXPECT_TRUE(got.terminalRestored);
}

// After a complete conversion the exit status is the code of the final
// key: the first part of the two-part code for a function or cursor key.
TEST(First, TheExitStatusIsTheFinalKeysCode) {
  // An escape sequence counts as one key: cursor and editing keys, F11 and F12 give 224, F1 to F10
  // give 0, and a modifier changes neither. Escape by itself is 27. A Cyrillic letter gives its
  // code page 866 byte, so the UTF-8 pair d0 9d and the single byte 8d both end in 0x8d.
  const std::pair<std::string, int> keys[] = {
      {"\r", 13},          {" ", 32},           {"y", 121},           {"\x7f", 127},
      {"\x1b[A", 224},     {"\x1b[D", 224},     {"\x1bOB", 224},      {"\x1b[H", 224},
      {"\x1b[F", 224},     {"\x1b[1;5C", 224},  {"\x1b[2~", 224},     {"\x1b[3~", 224},
      {"\x1b[5~", 224},    {"\x1b[6~", 224},    {"\x1bOP", 0},        {"\x1bOS", 0},
      {"\x1b[1;2Q", 0},    {"\x1b[11~", 0},     {"\x1b[15~", 0},      {"\x1b[17~", 0},
      {"\x1b[21~", 0},     {"\x1b[[A", 0},      {"\x1b[23~", 224},    {"\x1b[24~", 224},
      {"\x1b", 27},        {"\x8d", 0x8d},      {"\xd0\x9d", 0x8d},   {"\xd1\x8f", 0xef},
  };
  for (const auto& [key, status] : keys) {
    SCOPED_TRACE(::testing::PrintToString(key));
    TempDir dir;
    dir.write("PROG.UP", kWorkedExample);
    Outcome got = run(kProgram, dir, dialogue("PROG.UP 0 0 1.5\n", "N", key));
    EXPECT_EQ(got.status, status);
    EXPECT_EQ(got.out, firstComplete("PROG.lsp"));
    EXPECT_EQ(got.keyAwaited, (std::vector<bool>{true, true}));
    EXPECT_TRUE(got.terminalRestored);
  }
}

TEST(First, WithoutATerminalTheStatusIsMinus1) {
  TempDir dir;
  dir.write("PROG.UP", kWorkedExample);
  Outcome got = run(kProgram, dir, withoutTerminal("PROG.UP\n0\n0\n1.5\n"));
  EXPECT_FALSE(got.timedOut);
  // A parent sees only the low eight bits of an exit status, so -1 arrives as 255.
  EXPECT_EQ(got.status, 255);
  EXPECT_EQ(got.out, firstComplete("PROG.lsp"));
}

// Either file message ends the program at once with status 1.
TEST(First, FilesThatCannotBeOpenedEndWithStatus1) {
  struct Case {
    const char* what;
    std::string typed;  // empty: the input ends before a word
    void (*prepare)(const TempDir&);
    // Must stay a reference to one of the two constants: the loop tells the kinds of case apart by
    // its address, which a copy would not share.
    const std::string& message;
  };
  const Case cases[] = {
      {"the input ends before a word", "", nullptr, kInputNotFound},
      {"no such file", "NONE.UP", nullptr, kInputNotFound},
      {"a directory as the control program", "DIR.UP",
       [](const TempDir& d) { ASSERT_EQ(::mkdir(d.path("DIR.UP").c_str(), 0755), 0); }, kInputNotFound},
      {"a directory bears the script's name", "PROG.UP",
       [](const TempDir& d) { ASSERT_EQ(::mkdir(d.path("PROG.lsp").c_str(), 0755), 0); }, kCannotWrite},
      {"the script's name leads into a missing directory", "PROG.UP",
       [](const TempDir& d) { ASSERT_EQ(::symlink("nodir/PROG.lsp", d.path("PROG.lsp").c_str()), 0); },
       kCannotWrite},
      {"the typed name is its own script name", "PROG.lsp", nullptr, kCannotWrite},
      {"a hard link to the control program", "PROG.UP",
       [](const TempDir& d) { ASSERT_EQ(::link(d.path("PROG.UP").c_str(), d.path("PROG.lsp").c_str()), 0); },
       kCannotWrite},
      {"a symbolic link to the control program", "PROG.UP",
       [](const TempDir& d) { ASSERT_EQ(::symlink("PROG.UP", d.path("PROG.lsp").c_str()), 0); },
       kCannotWrite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    bool scriptRefused = &c.message == &kCannotWrite;
    // Comes before prepare, because a hard link can only be made to a file that exists. In the
    // other cases nothing is written, so the name leads nowhere or to a directory.
    if (scriptRefused) dir.write(c.typed, kWorkedExample);
    if (c.prepare != nullptr) c.prepare(dir);
    Options options;
    options.stdinBytes = c.typed.empty() ? "" : c.typed + "\n0 0 0\n";
    // No steps are given, so a program that stopped for a key would get none and run into the time
    // limit.
    Outcome got = run(kProgram, dir, options);
    EXPECT_FALSE(got.timedOut);
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, kAskNameShort + c.message);
    if (scriptRefused) {
      // Opening the script for writing through a link would empty the control program itself, so
      // its bytes are compared and not just its presence.
      EXPECT_EQ(dir.read(c.typed), kWorkedExample);
    }
    EXPECT_FALSE(dir.exists("NONE.lsp"));
    EXPECT_FALSE(dir.exists("DIR.lsp"));
    EXPECT_TRUE(got.terminalRestored);
  }
}

TEST(First, AFullDiskIsAFailedWrite) {
  TempDir dir;
  Options options;
  ASSERT_TRUE(fullDiskDialogue(dir, options));
  Outcome got = run(kProgram, dir, options);
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(got.status, 1);
  // /dev/full can be opened but refuses what is written to it, so the failure shows only after
  // both questions, unlike a script that cannot be opened.
  EXPECT_EQ(got.out, kAskNameShort + kAskStart + kXYZ + kColourQuestion + kCannotWrite);
  EXPECT_EQ(got.keyAwaited, std::vector<bool>{true});
  EXPECT_EQ(dir.read("FULL.UP"), kWorkedExample);
  EXPECT_TRUE(got.terminalRestored);
}

// The layer and colour records of a script, in order.
std::vector<std::string> layersAndColours(const std::string& script) {
  std::vector<std::string> records;
  for (const std::string& line : linesOf(script)) {
    // rfind from position 0 can match only at the start of the line, which makes it a prefix test.
    if (line.rfind("(command \"_LAYER\"", 0) == 0 || line.rfind("(command \"_COLOR\"", 0) == 0) {
      records.push_back(line);
    }
  }
  return records;
}

TEST(First, EveryToolCountsItsOwnLayers) {
  // Every tool once in rising order, then every tool again in falling
  // order with T100 after every tenth, then tool 7 a third time.
  std::vector<int> tools;
  for (int t = 1; t <= 99; ++t) tools.push_back(t);
  for (int t = 99; t >= 1; --t) {
    tools.push_back(t);
    // Falling from 99, this adds T100 nine times, after 90, 80 and so on down to 10.
    if (t % 10 == 0) tools.push_back(100);
  }
  tools.push_back(7);
  std::string program;
  std::vector<std::string> expected;
  // Indexed by the tool number itself, hence 101 places for 0 to 100.
  int count[101] = {};
  int block = 1;
  for (int t : tools) {
    program += "N" + std::to_string(block++) + " T" + std::to_string(t) + " X100\n";
    if (t == 100) {
      expected.push_back(kDefaultLayer);
      expected.push_back("(command \"_COLOR\" \"white\")\r\n");
    } else {
      // Counted up before use, so the first layer of a tool ends in 1: tool 7 gets t7_1, t7_2 and,
      // from its extra turn at the end, t7_3. T100 goes back to the default layer and is not
      // counted.
      std::string layer = "t" + std::to_string(t) + "_" + std::to_string(++count[t]);
      expected.push_back("(command \"_LAYER\" \"_NEW\" \"" + layer + "\" \"_SET\" \"" + layer + "\" \"\")\r\n");
      expected.push_back("(command \"_COLOR\" \"" + std::to_string(t) + "\")\r\n");
    }
  }
  TempDir dir;
  dir.write("TOOLS.UP", program);
  // The answer has to be yes, since without colours by tool the T words go unread.
  Outcome got = run(kProgram, dir, dialogue("TOOLS.UP 0 0 0\n", "Y"));
  EXPECT_EQ(got.status, 13);
  EXPECT_EQ(got.out, firstComplete("TOOLS.lsp"));
  EXPECT_EQ(layersAndColours(dir.read("TOOLS.lsp")), expected);
}

}  // namespace
}  // namespace trajecta::e2e

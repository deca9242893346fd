// Bad input and faults, run through the built programs: each case ends with
// a clear message and its status, or with a correct conversion, and nothing
// is lost: no file destroyed, no half-written script reported as written,
// the terminal's mode restored.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "apps/dialogue/texts.h"
#include "tests/e2e/driver.h"
#include "tests/script_rules.h"
#include "tests/unit/convert.h"

namespace trajecta::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using e2e::Outcome;
using e2e::Step;
using e2e::TempDir;

// --- Running a program ----------------------------------------------------

// How these cases run a program: the answers through a pipe, a
// pseudo-terminal as its console or no terminal at all, and a minute at
// most.
e2e::Options invocation(std::string stdinBytes, bool terminal, std::vector<Step> steps = {}) {
  e2e::Options options;
  options.terminal = terminal ? e2e::Terminal::kPseudo : e2e::Terminal::kNone;
  options.input = e2e::Input::kPipe;
  options.stdinBytes = std::move(stdinBytes);
  options.steps = std::move(steps);
  options.timeoutMs = 60000;
  return options;
}

// Sends `signal` once `awaited` has appeared, and, when `atKeyWait`, once
// the terminal has left line mode.
Step signalAt(std::string awaited, bool atKeyWait, int signal) {
  Step step;
  step.awaited = std::move(awaited);
  step.signal = signal;
  step.atKeyWait = atKeyWait;
  return step;
}

const std::string kSecond = TRAJECTA2;
const std::string kFirst = TRAJECTA1;
const std::string kNotFound = texts::kInputNotFound;
const std::string kCannotWrite = texts::kCannotWrite;
const std::string kWritten = texts::kWrittenAfter;  // " записан на диск!\n"

std::string written(const std::string& name) { return texts::kWrittenBefore + name + kWritten; }

// The usual answers after the name: the start point from the standard
// input, N for the colours, Enter at the end.
std::vector<Step> answers(const std::string& colourKey = "N") {
  return {e2e::awaitThenKey("(Y/N)?\n", colourKey), e2e::awaitThenKey(texts::kPressAKey, "\r")};
}

// The status of a complete conversion ended with Enter.
int doneStatus(const std::string& program) { return program == kFirst ? 13 : 0; }
int failStatus(const std::string& program, int second) { return program == kFirst ? 1 : second; }
const EditionRules& rulesOf(const std::string& program) {
  return program == kFirst ? kFirstEdition : kSecondEdition;
}

// --- Control programs that are not what a control program should be ------

std::string executableBytes() { return readFile(kSecond); }

TEST(BadInput, ControlProgramsConvertWhole) {
  struct Case {
    const char* name;
    std::string program;
    std::string answers;  // after the name
    int colours;
    StartPoint start;
    std::vector<std::string> scriptHolds;  // starts of lines of the script, LF form
  } cases[] = {
      {"NUL bytes inside a line: the rest of that line is not read, the next line is",
       "N1 X1000\0Y500 Z7\nN2 Y500\n"s, "0 0 0", 0, {},
       {"\"10.00,0.00,0.00\"   ;N001", "\"10.00,5.00,0.00\"   ;N002"}},
      {"a binary file (the program itself)", executableBytes(), "0 0 0", 1, {}, {}},
      {"Cyrillic text in code page 866",
       "N1 X100 \x8f\xe0\xae\xa3\xe0\xa0\xac\xac\xa0 Y100\n\x96\xa2\xa5\xe2 N2 X100\n", "0 0 0", 0, {},
       {"\"1.00,1.00,0.00\"   ;N001", "\"2.00,1.00,0.00\"   ;N002"}},
      {"Cyrillic text in UTF-8 (its X is not a Latin X)",
       "N1 X100 (\xd0\xa4\xd1\x80\xd0\xb5\xd0\xb7\xd0\xb0 \xd0\xa5" "5)\nN2 Y100\n", "0 0 0", 0, {},
       {"\"1.00,0.00,0.00\"   ;N001", "\"1.00,1.00,0.00\"   ;N002"}},
      {"an X field of 1000 digits: an infinite move, printed as the largest double",
       "N1 X" + std::string(1000, '9') + "\nN2 Y100\n", "0 0 0", 0, {}, {}},
      {"an N field of 1000 digits saturates",
       "N" + std::string(1000, '9') + " X100\nY100\n", "0 0 0", 0, {},
       {"\"0.00,0.00,0.00\"", "\"1.00,0.00,0.00\"   ;N2147483647", "\"1.00,1.00,0.00\"   ;N2147483647"}},
      {"T and G fields of 1000 digits", "N1 X1\nN2 T" + std::string(1000, '7') + " G" +
           std::string(1000, '2') + " X100\nN3 X1\n", "0 0 0", 1, {}, {}},
      {"N beyond the range of int, both ways", "N2147483648 X100\nN-2147483649 X100\nN3 X1\n",
       "0 0 0", 0, {},
       {"\"1.00,0.00,0.00\"   ;N2147483647", "\"2.00,0.00,0.00\"   ;N-2147483648"}},
      {"T beyond the range of int is no tool 1 to 99", "N1 X100\nN2 T4294967297 X100\nN3 X1\n",
       "0 0 0", 1, {},
       {"(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")", "(command \"_COLOR\" \"white\")",
        "\"2.000,0.000,0.000\"   ;N"}},
      {"G beyond the range of int is no G2", "N1 X100\nN2 G4294967298 X100\n", "0 0 0", 0, {},
       {"\"2.00,0.00,0.00\"   ;N002"}},
      {"start point answered abc: all three taken as 0", "N1 X100\n", "abc 5 5", 0, {},
       {"\"0.00,0.00,0.00\"", "\"1.00,0.00,0.00\"   ;N001"}},
      {"start point answered 1e39: an infinity", "N1 X100\n", "1e39 -1e39 0", 0,
       {__builtin_inff(), -__builtin_inff(), 0}, {}},
      {"start point answered -0: the sign kept", "N1 Y100\n", "-0 -0 -0", 0, {-0.0f, -0.0f, -0.0f},
       {"\"-0.00,-0.00,-0.00\"", "\"-0.00,1.00,-0.00\"   ;N001"}},
      {"start point missing: the standard input ends after the name", "N1 X100\n", "", 0, {},
       {"\"0.00,0.00,0.00\""}},
  };
  for (const std::string& program : {kSecond, kFirst}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " / " + program);
      TempDir dir;
      dir.write("PROG.UP", c.program);
      Outcome got =
          e2e::run(program, dir, invocation("PROG.UP " + c.answers, true, answers(c.colours ? "Y" : "N")));
      EXPECT_EQ(got.status, doneStatus(program));
      EXPECT_NE((got.out + got.err).find(written("PROG.lsp")), std::string::npos);
      EXPECT_TRUE(got.terminalRestored);
      std::string script = dir.read("PROG.lsp");
      EXPECT_EQ(scriptFault(script, rulesOf(program)), "");
      Options o;
      o.rules = &rulesOf(program);
      o.colourByTool = c.colours;
      o.start = c.start;
      EXPECT_EQ(script, convert(c.program, o).script);
      std::string lines = "\n" + lf(script);
      for (const std::string& line : c.scriptHolds)
        EXPECT_NE(lines.find("\n" + line), std::string::npos) << line << "\n" << lines;
      EXPECT_EQ(dir.read("PROG.UP"), c.program) << "the control program changed";
    }
  }
}

// Names in Cyrillic, as UTF-8 and as code page 866 bytes: the script is
// created under the derived name and named so.
TEST(BadInput, CyrillicNames) {
  const std::string names[][2] = {
      {"\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93.UP", "\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93.lsp"},
      {"\x8f\x90\x8e\x83.UP", "\x8f\x90\x8e\x83.lsp"},
  };
  for (const std::string& program : {kSecond, kFirst}) {
    for (const auto& name : names) {
      TempDir dir;
      dir.write(name[0], "N1 X100\n");
      Outcome got = e2e::run(program, dir, invocation(name[0] + " 0 0 0", true, answers()));
      EXPECT_EQ(got.status, doneStatus(program));
      EXPECT_NE((got.out + got.err).find(written(name[1])), std::string::npos);
      Options o;
      o.rules = &rulesOf(program);
      EXPECT_EQ(dir.read(name[1]), convert("N1 X100\n", o).script);
    }
  }
}

// --- A single line of 100 MB ------------------------------------------------

// "X1 Y1 " over and over, generated as it is read.
class Pattern : public ByteSource {
 public:
  explicit Pattern(long size) : left_(size) {}
  long read(char* buffer, long size) override {
    long n = 0;
    for (; n < size && left_ > 0; ++n, --left_) buffer[n] = left_ == 1 ? '\n' : "X1 Y1 "[at_++ % 6];
    return n;
  }

 private:
  long left_;
  long at_ = 0;
};

// Counts and hashes the bytes it is given.
struct Digest : ByteSink {
  bool write(const char* data, long size) override {
    for (long i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ULL;
    count += size;
    return true;
  }
  unsigned long long hash = 14695981039346656037ULL;
  long count = 0;
};

TEST(BadInput, OneLineOf100MegabytesInConstantMemory) {
  const long kSize = 100L << 20;
  TempDir dir;
  {
    Pattern pattern(kSize);
    std::ofstream file(dir.path("BIG.UP"), std::ios::binary);
    std::vector<char> chunk(1 << 20);
    for (long got; (got = pattern.read(chunk.data(), long(chunk.size()))) > 0;)
      file.write(chunk.data(), got);
  }
  dir.write("SMALL.UP", "N1 X1 Y1\n");
  for (const std::string& program : {kSecond, kFirst}) {
    SCOPED_TRACE(program);
    Outcome small = e2e::run(program, dir, invocation("SMALL.UP 0 0 0", false));
    Outcome big = e2e::run(program, dir, invocation("BIG.UP 0 0 0", false));
    EXPECT_FALSE(big.timedOut);
    EXPECT_EQ(big.status, program == kFirst ? 255 : 0);
    EXPECT_NE((big.out + big.err).find(written("BIG.lsp")), std::string::npos);
    // Memory does not grow with the input or the output.
    EXPECT_LT(big.maxRssKb, small.maxRssKb + 4096) << big.maxRssKb << " KB against " << small.maxRssKb;
    // The same bytes as a conversion in memory, generated as it goes.
    Pattern source(kSize);
    Digest expected;
    TextInput input(source);
    TextOutput output(expected);
    lsp::ScriptWriter script(output, rulesOf(program));
    Converter converter({.input = &input, .rules = &rulesOf(program), .writers = {&script}});
    converter.run();
    output.flush();
    std::ifstream file(dir.path("BIG.lsp"), std::ios::binary);
    Digest got;
    std::vector<char> chunk(1 << 20);
    while (file.read(chunk.data(), std::streamsize(chunk.size())) || file.gcount() > 0)
      got.write(chunk.data(), long(file.gcount()));
    EXPECT_EQ(got.count, expected.count);
    EXPECT_EQ(got.hash, expected.hash);
    EXPECT_GT(got.count, 30L << 20);  // a point for each of the line's pieces
    fs::remove(dir.path("BIG.lsp"));
  }
}

// --- Files that cannot be read or written -------------------------------------

TEST(BadInput, FilesWithoutPermission) {
  for (const std::string& program : {kSecond, kFirst}) {
    TempDir dir(e2e::Access::kAnyone);
    const std::string copy = dir.runnable(program);
    uid_t user;
    std::string reason = e2e::userForPermissions(user, copy);
    if (!reason.empty()) GTEST_SKIP() << reason;
    {
      SCOPED_TRACE("a control program without read permission");
      dir.write("PROG.UP", "N1 X100\n");
      ::chmod(dir.path("PROG.UP").c_str(), 0);
      e2e::Options r = invocation("PROG.UP 0 0 0", true);
      r.user = user;
      Outcome got = e2e::run(copy, dir, r);
      EXPECT_EQ(got.status, failStatus(program, 255));
      EXPECT_NE((got.out + got.err).find(kNotFound), std::string::npos) << got.out + got.err;
      EXPECT_FALSE(dir.exists("PROG.lsp"));
      ::chmod(dir.path("PROG.UP").c_str(), 0644);
      EXPECT_EQ(dir.read("PROG.UP"), "N1 X100\n");
    }
    {
      SCOPED_TRACE("an output directory without write permission");
      fs::create_directory(dir.path("ro"));
      std::ofstream(dir.path("ro/PROG.UP")) << "N1 X100\n";
      ::chmod(dir.path("ro").c_str(), 0555);
      e2e::Options r = invocation("ro/PROG.UP 0 0 0", true);
      r.user = user;
      Outcome got = e2e::run(copy, dir, r);
      EXPECT_EQ(got.status, failStatus(program, 254));
      EXPECT_NE((got.out + got.err).find(kCannotWrite), std::string::npos) << got.out + got.err;
      EXPECT_FALSE(dir.exists("ro/PROG.lsp"));
      EXPECT_EQ(dir.read("ro/PROG.UP"), "N1 X100\n");
    }
  }
}

// The permission cases run as another user only where it can run the
// program: a copy in a directory open to it, not one closed to it.
TEST(BadInput, ThePermissionUserCanRunTheProgram) {
  if (::geteuid() != 0) GTEST_SKIP() << "not running as root: the permission cases run as whoever runs them";
  TempDir open(e2e::Access::kAnyone), closed;
  uid_t user;
  EXPECT_EQ(e2e::userForPermissions(user, open.runnable(kSecond)), "");
  EXPECT_NE(e2e::userForPermissions(user, closed.runnable(kSecond)), "");
}

// Output names that lead elsewhere: a dangling link is followed (the file
// it names is created), unless it leads nowhere; a full disk is a failure.
TEST(BadInput, OutputNamesThatLeadElsewhere) {
  struct Case {
    const char* name;
    const char* target;
    bool written;
    const char* createdAt;  // "" for none
  } cases[] = {
      {"a dangling link into this directory", "made.lsp", true, "made.lsp"},
      {"a dangling link into a missing directory", "missing/made.lsp", false, ""},
      {"a full disk", "/dev/full", false, ""},
  };
  for (const std::string& program : {kSecond, kFirst}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " / " + program);
      TempDir dir;
      dir.write("PROG.UP", "N1 X100\n");
      fs::create_symlink(c.target, dir.path("PROG.lsp"));
      Outcome got = e2e::run(program, dir, invocation("PROG.UP 0 0 0", true, answers()));
      EXPECT_TRUE(got.terminalRestored);
      EXPECT_EQ(dir.read("PROG.UP"), "N1 X100\n");
      if (c.written) {
        EXPECT_EQ(got.status, doneStatus(program));
        EXPECT_NE((got.out + got.err).find(written("PROG.lsp")), std::string::npos);
        Options o;
        o.rules = &rulesOf(program);
        EXPECT_EQ(dir.read(c.createdAt), convert("N1 X100\n", o).script);
      } else {
        EXPECT_EQ(got.status, failStatus(program, 254));
        EXPECT_NE((got.out + got.err).find(kCannotWrite), std::string::npos) << got.out + got.err;
        EXPECT_EQ((got.out + got.err).find(kWritten), std::string::npos) << got.out + got.err;
        EXPECT_FALSE(dir.exists("missing"));
      }
    }
  }
}

// Names that are not regular files never hold the program: a FIFO or a
// device that never ends (/dev/zero) is no control program, and a FIFO that
// no one reads cannot take the script.
TEST(BadInput, NamesThatAreNotFiles) {
  for (const std::string& program : {kSecond, kFirst}) {
    for (const char* name : {"FIFO.UP", "/dev/zero"}) {
      SCOPED_TRACE(std::string(name) + " / " + program);
      TempDir dir;
      ::mkfifo(dir.path("FIFO.UP").c_str(), 0644);
      Outcome got = e2e::run(program, dir, invocation(std::string(name) + " 0 0 0", true));
      EXPECT_FALSE(got.timedOut);
      EXPECT_EQ(got.status, failStatus(program, 255));
      EXPECT_NE((got.out + got.err).find(kNotFound), std::string::npos) << got.out + got.err;
      EXPECT_FALSE(dir.exists("FIFO.lsp"));
    }
    SCOPED_TRACE("a FIFO as the script / " + program);
    TempDir dir;
    dir.write("PROG.UP", "N1 X100\n");
    ::mkfifo(dir.path("PROG.lsp").c_str(), 0644);
    Outcome got = e2e::run(program, dir, invocation("PROG.UP 0 0 0", true));
    EXPECT_FALSE(got.timedOut);
    EXPECT_EQ(got.status, failStatus(program, 254));
    EXPECT_NE((got.out + got.err).find(kCannotWrite), std::string::npos) << got.out + got.err;
    EXPECT_EQ(dir.read("PROG.UP"), "N1 X100\n");
  }
}

// A disk that fills up in the middle of the script, made by a limit on the
// file size: the write that fails is reported, or the program is ended by
// SIGXFSZ; either way the part written is never claimed as the script.
TEST(BadInput, ADiskThatFillsUpMidway) {
  std::string program;
  for (int n = 1; n <= 3000; ++n) program += "N" + std::to_string(n) + " X1\n";
  for (const std::string& edition : {kSecond, kFirst}) {
    for (bool ignored : {true, false}) {
      SCOPED_TRACE(std::string(ignored ? "SIGXFSZ ignored" : "SIGXFSZ default") + " / " + edition);
      TempDir dir;
      dir.write("PROG.UP", program);
      e2e::Options r = invocation("PROG.UP 0 0 0", true, answers());
      r.fileSizeLimit = 1000;
      r.ignoreFileSizeSignal = ignored;
      Outcome got = e2e::run(edition, dir, r);
      EXPECT_EQ((got.out + got.err).find(kWritten), std::string::npos) << got.out + got.err;
      if (ignored) {
        EXPECT_EQ(got.status, failStatus(edition, 254));
        EXPECT_NE((got.out + got.err).find(kCannotWrite), std::string::npos) << got.out + got.err;
      } else {
        EXPECT_EQ(got.signal, SIGXFSZ);
      }
      EXPECT_EQ(dir.read("PROG.lsp").size(), 1000u);
      EXPECT_EQ(dir.read("PROG.UP"), program);
    }
  }
}

// --- Signals ----------------------------------------------------------------------

// SIGINT, SIGTERM and SIGHUP at every prompt and every key wait: the
// program ends by the signal, the terminal's mode is as before, and no
// script is claimed that is not whole: until the final message the script
// is empty (or absent); at the final key wait it is complete.
TEST(BadInput, SignalsAtEveryPromptAndKeyWait) {
  const std::string kProgram = "N1 X100\nN2 G2 X100 Y100 I100\nN3 G1 T4 Y5\n";
  struct Point {
    const char* name;
    std::string awaited;
    // The answers come one at a time, as the prompts ask for them: these
    // are typed before `awaited`.
    std::string typed;
    bool keyWait;
    bool scriptWhole;
  };
  for (const std::string& program : {kSecond, kFirst}) {
    std::string askName = program == kFirst ? texts::kAskNameShort : texts::kAskName;
    const Point points[] = {
        {"the name prompt", askName, "", false, false},
        {"x=", "x=", "PROG.UP\n", false, false},
        {"y=", "y=", "PROG.UP 1\n", false, false},
        {"z=", "z=", "PROG.UP 1 2\n", false, false},
        {"the colour key", "(Y/N)?\n", "PROG.UP 1 2 3\n", true, false},
        {"the final key", texts::kPressAKey, "PROG.UP 1 2 3\n", true, true},
    };
    Options o;
    o.rules = &rulesOf(program);
    o.colourByTool = 1;
    o.start = {1, 2, 3};
    const std::string whole = convert(kProgram, o).script;
    for (const Point& p : points) {
      for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(std::string(p.name) + ", signal " + std::to_string(sig) + " / " + program);
        TempDir dir;
        dir.write("PROG.UP", kProgram);
        std::vector<Step> steps;
        if (p.scriptWhole) steps.push_back(e2e::awaitThenKey("(Y/N)?\n", "Y"));
        steps.push_back(signalAt(p.awaited, p.keyWait, sig));
        e2e::Options r = invocation(p.typed, true, steps);
        r.inputStaysOpen = true;
        Outcome got = e2e::run(program, dir, r);
        EXPECT_EQ(got.signal, sig) << got.out + got.err;
        EXPECT_TRUE(got.terminalRestored);
        EXPECT_EQ(dir.read("PROG.UP"), kProgram);
        if (p.scriptWhole) {
          EXPECT_NE((got.out + got.err).find(written("PROG.lsp")), std::string::npos);
          EXPECT_EQ(dir.read("PROG.lsp"), whole);
        } else {
          EXPECT_EQ((got.out + got.err).find(kWritten), std::string::npos) << got.out + got.err;
          EXPECT_EQ(dir.read("PROG.lsp"), "");
        }
      }
    }
  }
}

}  // namespace
}  // namespace trajecta::testing

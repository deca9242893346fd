// trajecta2 run end to end, as an operator runs it.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/expected.h"

namespace trajecta::e2e {
namespace {

// Control programs and typed answers go in through TempDir and Options, and the Outcome of run()
// is checked against the expected console text and script. A finished conversion gives status 0
// whatever the final key was. Failures before or during writing are told apart by status: 255 when
// the control program cannot be opened, 254 when the script cannot be opened or written in full.
// Dialogues that read both keys end in expectKeysAwaited, while runs meant to stop early supply no
// key for the reads they must not reach.
const std::string kProgram = TRAJECTA2;

// A complete dialogue through the terminal, both keys taken while the
// program waited for them and the terminal left as it was found.
void expectKeysAwaited(const Outcome& got) {
  EXPECT_FALSE(got.timedOut);
  // Fits only dialogues with two key steps, as the list has one entry for each step with keys or a
  // signal. The full disk test has a single such step and makes its own comparison.
  EXPECT_EQ(got.keyAwaited, (std::vector<bool>{true, true}));
  EXPECT_TRUE(got.terminalRestored);
}

TEST(Second, WorkedExampleAnsweredYesThroughTheTerminal) {
  struct Case {
    const char* what;
    Input input;
    std::string stdinBytes;
    std::string key;
  };
  // All five layouts give the same start point, 0, 0, 1.5, and so the same script. The fourth has
  // no newline at its end, so there the last number is ended by the closing of the pipe.
  const Case cases[] = {
      {"answers from a file", Input::kFile, "PROG.UP\n0\n0\n1.5\n", "Y"},
      {"answers from a pipe", Input::kPipe, "PROG.UP\n0\n0\n1.5\n", "y"},
      {"empty lines before the name", Input::kFile, "\n\n   \n\t\nPROG.UP\n0 0 1.5\n", "Y"},
      {"the numbers on lines of their own", Input::kPipe, "PROG.UP\n\n0\n\n\n0\n  1.5", "Y"},
      {"the numbers behind the name", Input::kFile, "PROG.UP 0 0 1.5\n", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("PROG.UP", kWorkedExample);
    Options options = dialogue(c.stdinBytes, c.key);
    // Set after dialogue(), which leaves the input at its default, a file.
    options.input = c.input;
    Outcome got = run(kProgram, dir, options);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, secondComplete("PROG.lsp"));
    EXPECT_EQ(dir.read("PROG.lsp"), workedExampleScript());
    EXPECT_EQ(dir.read("PROG.UP"), kWorkedExample);
    EXPECT_EQ(got.err, "");
    expectKeysAwaited(got);
  }
}

TEST(Second, EveryOtherColourKeyMeansNo) {
  // Some of these keys are several bytes long, such as cursor up with three. They must be taken as
  // one key, since bytes left over could answer the closing key read before the driver sends its
  // own.
  const std::pair<const char*, std::string> keys[] = {
      {"N", "N"},
      {"n", "n"},
      {"Enter", "\r"},
      {"space", " "},
      {"a digit", "1"},
      {"Cyrillic N, UTF-8", "\xd0\x9d"},
      {"Cyrillic N, code page 866", "\x8d"},
      {"cursor up", "\x1b[A"},
      {"F1", "\x1bOP"},
      {"Escape", "\x1b"},
  };
  for (const auto& [what, key] : keys) {
    SCOPED_TRACE(what);
    TempDir dir;
    dir.write("PROG.UP", kWorkedExample);
    Outcome got = run(kProgram, dir, dialogue("PROG.UP\n0\n0\n1.5\n", key));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, secondComplete("PROG.lsp"));
    // The console reads the same for yes and no, so the script alone shows which answer was taken.
    EXPECT_EQ(dir.read("PROG.lsp"), kWorkedExampleNoColour);
    expectKeysAwaited(got);
  }
}

// The start point as the answers give it, seen in the script of one move.
TEST(Second, StartPointAnswers) {
  struct Case {
    const char* what;
    std::string stdinBytes;
    std::string start;  // the chain's first point
    std::string end;    // after X+10
  };
  // The first answer that is not a number ends the reading, and that coordinate and those after it
  // are 0. "3,5 7 8" gives 3, stops at the comma and leaves 3, 0, 0; "4 abc 6" never gets to the
  // 6. An exponent counts, so +2.25e1 is 22.50.
  const Case cases[] = {
      {"name and numbers on one line", "PROG.UP 10 20 5\n", "10.00,20.00,5.00", "20.00,20.00,5.00"},
      {"signs, points, exponents", "PROG.UP\n-1.5 +2.25e1 .5\n", "-1.50,22.50,0.50",
       "8.50,22.50,0.50"},
      {"a comma is no point", "PROG.UP\n3,5 7 8\n", "3.00,0.00,0.00", "13.00,0.00,0.00"},
      {"a word instead of a number", "PROG.UP\n4 abc 6\n", "4.00,0.00,0.00", "14.00,0.00,0.00"},
      {"the input ends", "PROG.UP\n2", "2.00,0.00,0.00", "12.00,0.00,0.00"},
      {"no answers at all", "PROG.UP", "0.00,0.00,0.00", "10.00,0.00,0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // X1000 moves 10.00 along x from the start point, so a start at -1.50 ends at 8.50.
    dir.write("PROG.UP", "N1 G1 X1000\n");
    // A space as the final key still ends in status 0: this edition does not return the key's
    // code.
    Outcome got = run(kProgram, dir, dialogue(c.stdinBytes, "N", " "));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, secondComplete("PROG.lsp"));
    EXPECT_EQ(dir.read("PROG.lsp"),
              script(kDefaultLayer + "(command \"_LINE\"\r\n\"" + c.start + "\"\r\n\"" + c.end +
                     "\"   ;N001\r\n" + kChainClose));
    expectKeysAwaited(got);
  }
}

TEST(Second, WithoutATerminalBothKeyReadsReturnAtOnce) {
  TempDir dir;
  dir.write("PROG.UP", kWorkedExample);
  Outcome got = run(kProgram, dir, withoutTerminal("PROG.UP\n0\n0\n1.5\n"));
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, secondComplete("PROG.lsp"));
  // With no key to read, the colour question counts as answered no.
  EXPECT_EQ(dir.read("PROG.lsp"), kWorkedExampleNoColour);
}

TEST(Second, TheOutputNameFollowsTheTypedName) {
  struct Case {
    std::string typed;
    std::string output;
  };
  // The name is cut at its first dot if that is among the first 14 characters, else after 8
  // characters. ABCDEFGHIJKLM.U has its dot in 14th place and keeps 13 letters; ABCDEFGHIJKLMN.
  // has it in 15th place and becomes ABCDEFGH.
  const Case cases[] = {
      {"A.B.C", "A.lsp"},
      {"PROG", "PROG.lsp"},
      {"PROGRAM12", "PROGRAM1.lsp"},
      {"ABCDEFGHIJKLMN.", "ABCDEFGH.lsp"},
      {"ABCDEFGHIJKLM.U", "ABCDEFGHIJKLM.lsp"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGH.lsp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    // The file bears the whole typed name, so even the one of 20 letters has to be opened uncut.
    dir.write(c.typed, "N1 G1 X1000\n");
    Outcome got = run(kProgram, dir, withoutTerminal(c.typed + "\n0 0 0\n"));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, secondComplete(c.output));
    EXPECT_TRUE(dir.exists(c.output));
  }
}

// The control program cannot be opened: status -1 at once, nothing created,
// no key awaited.
TEST(Second, ControlProgramThatCannotBeOpened) {
  struct Case {
    const char* what;
    std::string stdinBytes;
    bool directory;
  };
  const Case cases[] = {
      {"the input ends before a word", "", false},
      {"only white space", "\n\n  \t\n", false},
      {"no such file", "NONE.UP\n0 0 0\n", false},
      {"a directory", "DIR.UP\n0 0 0\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.directory) {
      ASSERT_EQ(::mkdir(dir.path("DIR.UP").c_str(), 0755), 0);
    }
    Options options;
    options.stdinBytes = c.stdinBytes;
    Outcome got = run(kProgram, dir, options);
    EXPECT_FALSE(got.timedOut);
    EXPECT_EQ(got.status, 255);
    // No blank line follows the name prompt here, as it does in secondComplete: the dialogue ends
    // before the start point is asked for.
    EXPECT_EQ(got.out, kSecondUntilName + kInputNotFound);
    EXPECT_FALSE(dir.exists("NONE.lsp"));
    EXPECT_FALSE(dir.exists("DIR.lsp"));
    // The name that would come from an empty typed name.
    EXPECT_FALSE(dir.exists(".lsp"));
    EXPECT_TRUE(got.terminalRestored);
  }
}

// The drawing script cannot be opened, or would be the control program
// itself: status -2 at once, the control program untouched.
TEST(Second, ScriptThatCannotBeOpened) {
  struct Case {
    const char* what;
    std::string typed;
    void (*prepare)(const TempDir&);
  };
  const Case cases[] = {
      {"its name leads into a missing directory", "PROG.UP",
       [](const TempDir& d) { ASSERT_EQ(::symlink("nodir/PROG.lsp", d.path("PROG.lsp").c_str()), 0); }},
      {"a directory bears its name", "PROG.UP",
       [](const TempDir& d) { ASSERT_EQ(::mkdir(d.path("PROG.lsp").c_str(), 0755), 0); }},
      {"the typed name is its own script name", "PROG.lsp", nullptr},
      {"the script name is a hard link to the control program", "X.UP",
       [](const TempDir& d) { ASSERT_EQ(::link(d.path("X.UP").c_str(), d.path("X.lsp").c_str()), 0); }},
      {"the script name is a symbolic link to the control program", "X.UP",
       [](const TempDir& d) { ASSERT_EQ(::symlink("X.UP", d.path("X.lsp").c_str()), 0); }},
      {"the script name is a symbolic link to a link to it", "X.UP",
       [](const TempDir& d) {
         // Two links in a row, the first by full path and the second relative, so a check that
         // follows just one link would miss that X.lsp leads to X.UP.
         ASSERT_EQ(::symlink(d.path("X.UP").c_str(), d.path("Y").c_str()), 0);
         ASSERT_EQ(::symlink("Y", d.path("X.lsp").c_str()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The control program has to exist before prepare makes a hard link to it.
    dir.write(c.typed, kWorkedExample);
    if (c.prepare != nullptr) c.prepare(dir);
    Options options;
    options.stdinBytes = c.typed + "\n0 0 0\n";
    Outcome got = run(kProgram, dir, options);
    EXPECT_FALSE(got.timedOut);
    // -2 seen through the low eight bits of the exit status: 256 - 2.
    EXPECT_EQ(got.status, 254);
    EXPECT_EQ(got.out, kSecondUntilName + kCannotWrite);
    // Shows that the refusal came before anything was opened for writing, which would have emptied
    // a linked control program.
    EXPECT_EQ(dir.read(c.typed), kWorkedExample);
    EXPECT_TRUE(got.terminalRestored);
  }
}

TEST(Second, ScriptInADirectoryWithoutWritePermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, which may write into any directory";
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.path("ro").c_str(), 0755), 0);
  dir.write("ro/PROG.UP", kWorkedExample);
  // Closed to writing only after PROG.UP is in it, or the test could not place its own file.
  ASSERT_EQ(::chmod(dir.path("ro").c_str(), 0555), 0);
  Options options;
  // The script goes beside the control program, so a directory in the typed name carries over to
  // ro/PROG.lsp.
  options.stdinBytes = "ro/PROG.UP\n0 0 0\n";
  Outcome got = run(kProgram, dir, options);
  EXPECT_EQ(got.status, 254);
  EXPECT_EQ(got.out, kSecondUntilName + kCannotWrite);
  EXPECT_FALSE(dir.exists("ro/PROG.lsp"));
}

// A script that cannot be written in full is reported instead of the
// closing message; no key is awaited.
TEST(Second, AFullDiskIsAFailedWrite) {
  TempDir dir;
  Options options;
  ASSERT_TRUE(fullDiskDialogue(dir, options));
  Outcome got = run(kProgram, dir, options);
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(got.status, 254);
  // Both questions come before the message, which sets this apart from a script that cannot be
  // opened, though both give 254.
  EXPECT_EQ(got.out, kSecondUntilName + "\n" + kAskStart + kXYZ + kColourQuestion + kCannotWrite);
  EXPECT_EQ(got.keyAwaited, std::vector<bool>{true});
  EXPECT_EQ(dir.read("FULL.UP"), kWorkedExample);
  EXPECT_TRUE(got.terminalRestored);
}

TEST(Second, BlocksThatCannotBeDrawnAreReportedAndTheStatusIsStill0) {
  TempDir dir;
  // N2 has no movement in x or y, so its arc ends where it starts and is reported as a full
  // circle, with the block quoted. N3 is an arc in the XZ plane and draws the G18 warning.
  dir.write("ARCS.UP", "N1 G1 X1000\nN2 G2 X0 Y0 I500\nN3 G18 X500 Z500 I500\n");
  Outcome got = run(kProgram, dir, dialogue("ARCS.UP 0 0 0\n", "n"));
  EXPECT_EQ(got.status, 0);
  const std::string warning =
      "WARNING!: \xa2 UP \xa5\xe1\xe2\xec G18(XZ)- \xe4\xa0\xa9\xab ARCS.lsp \xa8\xe1\xaf\xae\xab"
      "\xec\xa7\xae\xa2\xa0\xe2\xec \xad\xa5\xab\xec\xa7\xef!)\n";
  const std::string fullCircle =
      "\n\x8e\xe8\xa8\xa1\xaa\xa0!!! \x8f\xae\xab\xad\xa0\xef \xae\xaa\xe0\xe3\xa6\xad\xae\xe1\xe2"
      "\xec:\nN2 G2 X0 Y0 I500\n\x93\xa4\xa0\xab\xa8\xe2\xa5 \xa4\xa0\xad\xad\xeb\xa9 \xaa\xa0"
      "\xa4\xe0 \xa8\xa7 UP-\xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xeb!!!\n";
  // The messages follow the order of the blocks, between the colour question and the line that
  // names the written script.
  EXPECT_EQ(got.out, secondComplete("ARCS.lsp", fullCircle + warning));
  expectKeysAwaited(got);
}

// A signal that ends the program while it waits for a key, sent to it or
// typed (Ctrl+C, Ctrl+Backslash), leaves the terminal in the mode it found it in.
TEST(Second, ASignalDuringTheKeyReadRestoresTheTerminal) {
  struct Case {
    const char* what;
    int send;          // sent to the program, or 0
    std::string keys;  // typed instead
    int ends;          // the signal that ends it
  };
  // The last two are typed as bytes and become signals in the terminal, which works only while the
  // program leaves the terminal's signal characters on during its key read.
  const Case cases[] = {
      {"SIGINT", SIGINT, "", SIGINT},
      {"SIGTERM", SIGTERM, "", SIGTERM},
      {"SIGHUP", SIGHUP, "", SIGHUP},
      {"Ctrl+C", 0, "\x03", SIGINT},
      {"Ctrl+\\", 0, "\x1c", SIGQUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("PROG.UP", kWorkedExample);
    Options options = dialogue("PROG.UP\n0\n0\n1.5\n", "Y", c.keys);
    // Step 1 is the closing key. Its signal waits until the terminal has left line mode, so there
    // is a changed mode to restore when it arrives.
    options.steps[1].signal = c.send;
    Outcome got = run(kProgram, dir, options);
    EXPECT_FALSE(got.timedOut);
    // Set only when the signal itself ended the program: one that caught it and then exited with a
    // status would leave 0 here.
    EXPECT_EQ(got.signal, c.ends);
    EXPECT_EQ(got.out, secondComplete("PROG.lsp"));
    EXPECT_EQ(got.keyAwaited, (std::vector<bool>{true, true}));
    EXPECT_TRUE(got.terminalRestored);
  }
}

}  // namespace
}  // namespace trajecta::e2e

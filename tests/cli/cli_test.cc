// trajecta run as an operator runs it: batches of programs, usage errors,
// bad files and faults, each with its exit status, its messages and the
// files it leaves; the summary and the help in the console's encoding.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/program_generator.h"
#include "tests/cli/cli.h"
#include "tests/note_cases.h"
#include "tests/unit/convert.h"

namespace trajecta::cli_test {
namespace {

namespace fs = std::filesystem;
using e2e::Outcome;
using e2e::TempDir;
using Names = std::vector<std::string>;

const std::string kWorked = testing::readFile(TRAJECTA_FIXTURES "/worked_example.up");
// A program with an arc, and one with a tool change.
const std::string kArc = "N1 X100\nN2 G2 X100 Y100 I100\n";
const std::string kTool = "N1 T3 Y250\nN2 X-100\n";

// What trajecta says after a file's name when the file cannot be had.
const std::string kNotFound = ": файл не найден\n";
const std::string kNotAFile = ": это не обычный файл\n";
const std::string kUnreadable = ": файл не читается\n";
const std::string kUnwritable = ": файл не записывается\n";
const std::string kIsTheProgram = ": это файл самой программы, он оставлен как есть\n";
const std::string kWrittenBefore = ": уже записан для другой программы\n";
const std::string kNoDirectory = ": папка не создаётся\n";

// The drawing script of `program` as the second edition writes it from
// 0, 0, 0 without colours.
std::string scriptOf(const std::string& program) { return testing::convert(program).script; }

// The DXF drawing of `program` (by default settings) as trajecta writes it
// for that program alone.
std::string dxfOf(const std::string& program) {
  TempDir dir;
  dir.write("ALONE.UP", program);
  Outcome got = trajecta(dir, {"-q", "-f", "dxf", "ALONE.UP"});
  EXPECT_EQ(got.status, 0) << got.err;
  return dir.read("ALONE.dxf");
}

// --- Batches ------------------------------------------------------------

// Files of a case: a regular file with its bytes, a directory, a FIFO, or
// a link to a target.
struct Entry {
  enum Kind { kFile, kDirectory, kFifo, kSymlink, kHardLink } kind;
  std::string name;
  std::string bytes;  // a file's bytes, a link's target
};
Entry file(std::string name, std::string bytes) { return {Entry::kFile, std::move(name), std::move(bytes)}; }
Entry directory(std::string name) { return {Entry::kDirectory, std::move(name), ""}; }
Entry fifo(std::string name) { return {Entry::kFifo, std::move(name), ""}; }
Entry symlink(std::string name, std::string target) { return {Entry::kSymlink, std::move(name), std::move(target)}; }
Entry hardLink(std::string name, std::string target) { return {Entry::kHardLink, std::move(name), std::move(target)}; }

// Makes the entries, with the directories they are in.
void make(const TempDir& dir, const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    fs::create_directories(fs::path(dir.path(e.name)).parent_path());
    switch (e.kind) {
      case Entry::kFile: dir.write(e.name, e.bytes); break;
      case Entry::kDirectory: fs::create_directories(dir.path(e.name)); break;
      case Entry::kFifo: ASSERT_EQ(::mkfifo(dir.path(e.name).c_str(), 0644), 0); break;
      case Entry::kSymlink: fs::create_symlink(e.bytes, dir.path(e.name)); break;
      case Entry::kHardLink: fs::create_hard_link(dir.path(e.bytes), dir.path(e.name)); break;
    }
  }
}

// Checks that the files among `entries` named in `arguments` and not among
// `outputs` (the programs) are as they were, and that every link is still
// the link it was.
void expectUntouched(const TempDir& dir, const std::vector<Entry>& entries, const Names& arguments,
                     const Names& outputs) {
  auto among = [](const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const Entry& e : entries) {
    if (e.kind == Entry::kFile && among(arguments, e.name) && !among(outputs, e.name)) {
      EXPECT_EQ(dir.read(e.name), e.bytes) << e.name << " changed";
    }
    if (e.kind == Entry::kSymlink) {
      std::error_code error;
      EXPECT_EQ(fs::read_symlink(dir.path(e.name), error).string(), e.bytes) << e.name << " is no longer the link";
    }
    if (e.kind == Entry::kHardLink) {
      EXPECT_TRUE(fs::equivalent(dir.path(e.name), dir.path(e.bytes))) << e.name;
    }
  }
}

// An output and the program whose conversion it must be.
struct Made {
  std::string name;
  std::string program;
};

// Checks that every output of `made` is its program's conversion.
void expectMade(const TempDir& dir, const std::vector<Made>& made) {
  for (const Made& m : made) {
    bool dxf = m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".dxf") == 0;
    EXPECT_EQ(dir.read(m.name), dxf ? dxfOf(m.program) : scriptOf(m.program)) << m.name;
  }
}

// The files that the summary says were written, in its order.
Names writtenNames(const std::string& out) {
  const std::string line = cp866("  записан файл ");
  Names names;
  for (std::size_t at = 0; (at = out.find(line, at)) != std::string::npos;) {
    at += line.size();
    std::size_t end = out.find('\n', at);
    names.push_back(out.substr(at, end - at));
  }
  return names;
}

// One run of trajecta in a directory of its own, and what it must leave.
struct RunCase {
  const char* what;
  std::vector<Entry> entries;  // made before the run
  Names arguments;             // "@" at the start of one stands for the working directory
  int status;
  std::string err;             // UTF-8, as code page 866 on the console
  std::vector<Made> made;      // outputs and their programs
  Names after;                 // the working directory afterwards
  Names alsoWritten = {};      // outputs that cannot be read back (a device)
};

// Runs `r` in the C locale, and checks its status, its messages, the files
// it wrote and told, and that no program or link was touched.
void expectRun(const RunCase& r) {
  SCOPED_TRACE(r.what);
  TempDir dir;
  make(dir, r.entries);
  Names arguments = r.arguments;
  for (std::string& a : arguments)
    if (!a.empty() && a[0] == '@') a = dir.work() + a.substr(1);
  Outcome got = trajecta(dir, arguments);
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(got.status, r.status);
  EXPECT_EQ(got.err, cp866(r.err));
  EXPECT_EQ(listing(dir), r.after);
  bool quiet = std::find(arguments.begin(), arguments.end(), "-q") != arguments.end() ||
               std::find(arguments.begin(), arguments.end(), "--quiet") != arguments.end();
  Names written;
  for (const Made& m : r.made) written.push_back(m.name[0] == '@' ? dir.work() + m.name.substr(1) : m.name);
  written.insert(written.end(), r.alsoWritten.begin(), r.alsoWritten.end());
  if (quiet) {
    EXPECT_EQ(got.out, "");
  } else {
    EXPECT_EQ(writtenNames(got.out), written) << got.out;
  }
  std::vector<Made> made = r.made;
  for (Made& m : made)
    if (m.name[0] == '@') m.name = m.name.substr(2);
  expectMade(dir, made);
  expectUntouched(dir, r.entries, arguments, written);
}

TEST(Cli, BatchesConvertEveryProgramThatCanBe) {
  const RunCase runs[] = {
      {"three programs",
       {file("A.UP", kWorked), file("B.UP", kArc), file("C", kTool)},
       {"A.UP", "B.UP", "C"}, 0, "",
       {{"A.lsp", kWorked}, {"B.lsp", kArc}, {"C.lsp", kTool}},
       {"A.UP", "A.lsp", "B.UP", "B.lsp", "C", "C.lsp"}},
      {"three programs in both formats",
       {file("A.UP", kWorked), file("B.UP", kArc), file("C", kTool)},
       {"-f", "lsp,dxf", "A.UP", "B.UP", "C"}, 0, "",
       {{"A.lsp", kWorked}, {"A.dxf", kWorked}, {"B.lsp", kArc}, {"B.dxf", kArc}, {"C.lsp", kTool}, {"C.dxf", kTool}},
       {"A.UP", "A.dxf", "A.lsp", "B.UP", "B.dxf", "B.lsp", "C", "C.dxf", "C.lsp"}},
      {"one missing among them",
       {file("A.UP", kWorked), file("C.UP", kTool)},
       {"A.UP", "MISSING.UP", "C.UP"}, 1, "MISSING.UP" + kNotFound,
       {{"A.lsp", kWorked}, {"C.lsp", kTool}},
       {"A.UP", "A.lsp", "C.UP", "C.lsp"}},
      {"one in a directory that is missing",
       {file("A.UP", kWorked)},
       {"no/such/B.UP", "A.UP"}, 1, "no/such/B.UP" + kNotFound,
       {{"A.lsp", kWorked}},
       {"A.UP", "A.lsp"}},
      {"a directory among them",
       {file("A.UP", kWorked), directory("D.UP"), file("C.UP", kTool)},
       {"A.UP", "D.UP", "C.UP"}, 1, "D.UP" + kNotAFile,
       {{"A.lsp", kWorked}, {"C.lsp", kTool}},
       {"A.UP", "A.lsp", "C.UP", "C.lsp", "D.UP/"}},
      {"a FIFO among them, which is never opened",
       {file("A.UP", kWorked), fifo("F.UP")},
       {"F.UP", "A.UP"}, 1, "F.UP" + kNotAFile,
       {{"A.lsp", kWorked}},
       {"A.UP", "A.lsp", "F.UP"}},
      {"a device among them",
       {file("A.UP", kWorked)},
       {"/dev/zero", "A.UP"}, 1, "/dev/zero" + kNotAFile,
       {{"A.lsp", kWorked}},
       {"A.UP", "A.lsp"}},
      {"a program whose output name is its own: the other format written",
       {file("P.lsp", kWorked), file("B.UP", kArc)},
       {"-f", "lsp,dxf", "P.lsp", "B.UP"}, 1, "P.lsp" + kIsTheProgram,
       {{"P.dxf", kWorked}, {"B.lsp", kArc}, {"B.dxf", kArc}},
       {"B.UP", "B.dxf", "B.lsp", "P.dxf", "P.lsp"}},
      {"two programs of one name into one directory: the first one's kept",
       {file("a/P.UP", kWorked), file("b/P.UP", kArc)},
       {"-d", "out", "a/P.UP", "b/P.UP"}, 1, "out/P.lsp" + kWrittenBefore,
       {{"out/P.lsp", kWorked}},
       {"a/", "a/P.UP", "b/", "b/P.UP", "out/", "out/P.lsp"}},
      {"the same program twice",
       {file("A.UP", kWorked)},
       {"A.UP", "A.UP"}, 1, "A.lsp" + kWrittenBefore,
       {{"A.lsp", kWorked}},
       {"A.UP", "A.lsp"}},
      {"an output name that is a directory",
       {file("A.UP", kWorked), directory("A.lsp"), file("B.UP", kArc)},
       {"A.UP", "B.UP"}, 1, "A.lsp" + kUnwritable,
       {{"B.lsp", kArc}},
       {"A.UP", "A.lsp/", "B.UP", "B.lsp"}},
      {"old outputs replaced, beside each program",
       {file("x.y/A.UP", kWorked), file("x.y/A.lsp", "old"), file("B.UP", kArc), file("B.lsp", "old")},
       {"x.y/A.UP", "B.UP"}, 0, "",
       {{"x.y/A.lsp", kWorked}, {"B.lsp", kArc}},
       {"B.UP", "B.lsp", "x.y/", "x.y/A.UP", "x.y/A.lsp"}},
      {"names of 254 bytes, the longest a program and its outputs may have",
       {file(std::string(250, 'A') + ".UP", kWorked)},
       {"-f", "lsp,dxf", std::string(250, 'A') + ".UP"}, 0, "",
       {{std::string(250, 'A') + ".lsp", kWorked}, {std::string(250, 'A') + ".dxf", kWorked}},
       {std::string(250, 'A') + ".UP", std::string(250, 'A') + ".dxf", std::string(250, 'A') + ".lsp"}},
      {"every one bad: each told, in order",
       {directory("D"), fifo("F")},
       {"M", "D", "F"}, 1, "M" + kNotFound + "D" + kNotAFile + "F" + kNotAFile,
       {},
       {"D/", "F"}},
  };
  for (const RunCase& r : runs) expectRun(r);
}

// --- Usage errors -----------------------------------------------------------

TEST(Cli, UsageErrorsWriteNothing) {
  const std::string kHint = "\nПодробнее: trajecta --help\n";
  const std::string kNoProgram = "trajecta: не указано ни одной программы";
  const std::string kOutputForOne = "trajecta: ключ -o - только для одной программы и одного формата";
  const std::string kBadStart = "trajecta: начальная точка - три числа X,Y,Z в мм: ";
  struct Case {
    Names arguments;
    std::string text;    // UTF-8
    std::string quoted;  // what it is about, as typed
  } cases[] = {
      {{}, kNoProgram, ""},
      {{"-c", "-e1"}, kNoProgram, ""},
      {{"-x", "P.UP"}, "trajecta: неизвестный ключ: ", "-x"},
      {{"-cqz", "P.UP"}, "trajecta: неизвестный ключ: ", "-z"},
      {{"P.UP", "--colours"}, "trajecta: неизвестный ключ: ", "--colours"},
      {{"P.UP", "-s"}, "trajecta: ключу нужно значение: ", "-s"},
      {{"P.UP", "--directory"}, "trajecta: ключу нужно значение: ", "--directory"},
      {{"-o", "", "P.UP"}, "trajecta: ключу нужно значение: ", "-o"},
      {{"--quiet=1", "P.UP"}, "trajecta: ключ не принимает значения: ", "--quiet=1"},
      {{"-f", "pdf", "P.UP"}, "trajecta: неизвестный формат (lsp, dxf, html, stl): ", "pdf"},
      {{"-f", "lsp,htm", "P.UP"}, "trajecta: неизвестный формат (lsp, dxf, html, stl): ", "lsp,htm"},
      {{"-e", "3", "P.UP"}, "trajecta: редакция - 1 или 2: ", "3"},
      {{"-s", "1,2", "P.UP"}, kBadStart, "1,2"},
      {{"--start=1, 2,3", "P.UP"}, kBadStart, "1, 2,3"},
      {{"-s", "a,b,c", "P.UP"}, kBadStart, "a,b,c"},
      {{"-o", "x.lsp", "P.UP", "Q.UP"}, kOutputForOne, ""},
      {{"-o", "x", "-f", "dxf,lsp", "P.UP"}, kOutputForOne, ""},
      // Nothing is made before the command line is read whole.
      {{"-d", "new", "P.UP", "-e", "0"}, "trajecta: редакция - 1 или 2: ", "0"},
      // The value quoted as given, in the system's encoding of names.
      {{"-s", "один,2,3", "P.UP"}, kBadStart, "один,2,3"},
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    for (const Case& c : cases) {
      std::string typed;
      for (const std::string& a : c.arguments) typed += " '" + a + "'";
      SCOPED_TRACE(std::string(locale) + ":" + typed);
      TempDir dir;
      dir.write("P.UP", kWorked);
      dir.write("Q.UP", kArc);
      Outcome got = trajecta(dir, c.arguments, locale);
      EXPECT_EQ(got.status, 2);
      if (locale == std::string("C")) {
        EXPECT_EQ(got.err, cp866(c.text) + c.quoted + cp866(kHint));
      } else {
        EXPECT_EQ(got.err, c.text + c.quoted + kHint);
      }
      EXPECT_EQ(got.out, "");
      EXPECT_EQ(listing(dir), (Names{"P.UP", "Q.UP"}));
    }
  }
}

// --- Bad files and faults -------------------------------------------------------

TEST(Cli, FaultsOfTheOutputs) {
  const RunCase runs[] = {
      {"/dev/full as -o: written in place, and the failure told",
       {file("P.UP", kWorked)}, {"-o", "/dev/full", "P.UP"}, 1, "/dev/full" + kUnwritable, {}, {"P.UP"}},
      {"/dev/full under the output's name",
       {file("P.UP", kWorked), symlink("P.dxf", "/dev/full")}, {"-f", "lsp,dxf", "P.UP"}, 1,
       "P.dxf" + kUnwritable, {{"P.lsp", kWorked}}, {"P.UP", "P.dxf", "P.lsp"}},
      {"/dev/null as -o", {file("P.UP", kWorked)}, {"-o", "/dev/null", "P.UP"}, 0, "", {}, {"P.UP"}, {"/dev/null"}},
      {"the output a hard link to the program",
       {file("P.UP", kWorked), hardLink("P.lsp", "P.UP")}, {"P.UP"}, 1, "P.lsp" + kIsTheProgram,
       {}, {"P.UP", "P.lsp"}},
      {"the output a symbolic link to the program",
       {file("P.UP", kWorked), symlink("P.lsp", "P.UP")}, {"P.UP"}, 1, "P.lsp" + kIsTheProgram,
       {}, {"P.UP", "P.lsp"}},
      {"the output a link to the program through another directory",
       {file("d/P.UP", kWorked), symlink("out/P.dxf", "../d/P.UP")}, {"-f", "dxf", "-d", "out", "d/P.UP"}, 1,
       "out/P.dxf" + kIsTheProgram, {}, {"d/", "d/P.UP", "out/", "out/P.dxf"}},
      {"-o naming the program itself",
       {file("P.UP", kWorked)}, {"-o", "./P.UP", "P.UP"}, 1, "./P.UP" + kIsTheProgram, {}, {"P.UP"}},
      {"-o in a directory that is missing",
       {file("P.UP", kWorked)}, {"-o", "no/x.lsp", "P.UP"}, 1, "no/x.lsp" + kUnwritable, {}, {"P.UP"}},
      {"an output a FIFO that no one reads: not waited for",
       {file("P.UP", kWorked), fifo("P.lsp")}, {"P.UP"}, 1, "P.lsp" + kUnwritable, {}, {"P.UP", "P.lsp"}},
      {"a link to a file elsewhere: that file is replaced, the link kept",
       {file("P.UP", kWorked), file("keep/real.lsp", "old"), symlink("P.lsp", "keep/real.lsp")}, {"P.UP"}, 0, "",
       {{"P.lsp", kWorked}}, {"P.UP", "P.lsp", "keep/", "keep/real.lsp"}},
      {"a dangling link: the file it names is made, the link kept",
       {file("P.UP", kWorked), symlink("P.lsp", "made.lsp")}, {"P.UP"}, 0, "",
       {{"P.lsp", kWorked}}, {"P.UP", "P.lsp", "made.lsp"}},
      {"a dangling link in another directory, leading back",
       {file("P.UP", kWorked), symlink("out/P.lsp", "../made.lsp")}, {"-d", "out", "P.UP"}, 0, "",
       {{"out/P.lsp", kWorked}}, {"P.UP", "made.lsp", "out/", "out/P.lsp"}},
      {"a dangling link to a dangling link",
       {file("P.UP", kWorked), symlink("P.lsp", "link.lsp"), symlink("link.lsp", "made.lsp")}, {"P.UP"}, 0, "",
       {{"P.lsp", kWorked}}, {"P.UP", "P.lsp", "link.lsp", "made.lsp"}},
      {"a dangling link into a missing directory",
       {file("P.UP", kWorked), symlink("P.lsp", "missing/made.lsp")}, {"P.UP"}, 1, "P.lsp" + kUnwritable,
       {}, {"P.UP", "P.lsp"}},
      {"links in a loop", {file("P.UP", kWorked), symlink("P.lsp", "P.lsp")}, {"P.UP"}, 1, "P.lsp" + kUnwritable,
       {}, {"P.UP", "P.lsp"}},
      {"-d where a file stands: nothing converted",
       {file("P.UP", kWorked), file("Q.UP", kArc)}, {"-d", "Q.UP", "P.UP"}, 1, "Q.UP" + kNoDirectory,
       {}, {"P.UP", "Q.UP"}},
      {"-d below a file", {file("P.UP", kWorked)}, {"-d", "P.UP/out", "P.UP"}, 1, "P.UP/out" + kNoDirectory,
       {}, {"P.UP"}},
  };
  for (const RunCase& r : runs) expectRun(r);
}

// A FIFO that is read stands for a device: the script is written into it,
// and the FIFO stays a FIFO.
TEST(Cli, AnOutputThatIsAReadFifoIsWrittenInPlace) {
  TempDir dir;
  dir.write("P.UP", kWorked);
  ASSERT_EQ(::mkfifo(dir.path("P.lsp").c_str(), 0644), 0);
  // The reading end open before the run; the script fits the FIFO's buffer.
  int reader = ::open(dir.path("P.lsp").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Outcome got = trajecta(dir, {"-q", "P.UP"});
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) bytes.append(buffer, std::size_t(n));
  ::close(reader);
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(bytes, scriptOf(kWorked));
  EXPECT_TRUE(fs::is_fifo(dir.path("P.lsp")));
  EXPECT_EQ(listing(dir), (Names{"P.UP", "P.lsp"}));
}

TEST(Cli, FilesWithoutPermission) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> setUp;
    Names arguments;
    std::string err;
    Names after;
    std::string keptName, kept;  // a file left as it was
  } cases[] = {
      {"a program without read permission",
       [](const TempDir& d) { d.write("P.UP", kWorked); ::chmod(d.path("P.UP").c_str(), 0); },
       {"P.UP", "B.UP"}, "P.UP" + kUnreadable, {"B.UP", "B.lsp", "P.UP"}, "", ""},
      {"a program in a directory that may not be searched",
       [](const TempDir& d) {
         fs::create_directory(d.path("in"));
         d.write("in/P.UP", kWorked); ::chmod(d.path("in").c_str(), 0666); },
       {"in/P.UP", "B.UP"}, "in/P.UP" + kUnreadable, {"B.UP", "B.lsp", "in/", "in/P.UP"}, "", ""},
      {"an output directory without write permission",
       [](const TempDir& d) {
         fs::create_directory(d.path("ro"));
         d.write("ro/P.UP", kWorked); ::chmod(d.path("ro").c_str(), 0555); },
       {"ro/P.UP", "B.UP"}, "ro/P.lsp" + kUnwritable, {"B.UP", "B.lsp", "ro/", "ro/P.UP"}, "", ""},
      {"an old output without write permission: kept, though its directory is writable",
       [](const TempDir& d) {
         d.write("P.UP", kWorked);
         d.write("P.lsp", "old");
         ::chmod(d.path("P.lsp").c_str(), 0444);
       },
       {"P.UP", "B.UP"}, "P.lsp" + kUnwritable, {"B.UP", "B.lsp", "P.UP", "P.lsp"}, "P.lsp", "old"},
      {"-d that may not be made",
       [](const TempDir& d) { fs::create_directory(d.path("ro")); ::chmod(d.path("ro").c_str(), 0555); },
       {"-d", "ro/out", "B.UP"}, "ro/out" + kNoDirectory, {"B.UP", "ro/"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(e2e::Access::kAnyone);
    const std::string program = dir.runnable(kTrajecta);
    uid_t user;
    std::string reason = e2e::userForPermissions(user, program);
    if (!reason.empty()) GTEST_SKIP() << reason;
    dir.write("B.UP", kArc);
    c.setUp(dir);
    e2e::Options options;
    options.arguments = c.arguments;
    options.terminal = e2e::Terminal::kNone;
    options.user = user;
    Outcome got = e2e::run(program, dir, options);
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.err, cp866(c.err));
    if (c.arguments[0] != "-d") {
      EXPECT_EQ(dir.read("B.lsp"), scriptOf(kArc)) << "the good program converted";
    }
    // Permissions given back, to look at everything.
    for (const char* name : {"P.UP", "in", "ro", "P.lsp"})
      if (dir.exists(name)) ::chmod(dir.path(name).c_str(), fs::is_directory(dir.path(name)) ? 0777 : 0644);
    EXPECT_EQ(listing(dir), c.after);
    if (!c.keptName.empty()) {
      EXPECT_EQ(dir.read(c.keptName), c.kept);
    }
    for (const char* program : {"P.UP", "in/P.UP", "ro/P.UP"})
      if (dir.exists(program)) {
        EXPECT_EQ(dir.read(program), kWorked);
      }
  }
}

// A large generated program, with its tool changes and arcs: 1,048 lines a
// batch, so several threads convert it.
std::string largeProgram(long blocks) { return bench::generateProgram(blocks, 1); }

// A disk that fills up in the middle of an output, made by a limit on the
// size of a file: the old output stays as it was, no temporary file is
// left, and the failure is told; whether SIGXFSZ ends the program or not.
TEST(Cli, ADiskThatFillsUpOverAnOldOutput) {
  const std::string program = largeProgram(3000);
  struct Case {
    Names formats;
    Names failed;  // in the order told
  } cases[] = {
      {{"-f", "lsp"}, {"P.lsp"}},
      {{"-f", "dxf"}, {"P.dxf"}},
      {{"-f", "lsp,dxf"}, {"P.lsp", "P.dxf"}},
  };
  for (const Case& c : cases) {
    for (bool ignored : {false, true}) {
      SCOPED_TRACE(c.formats[1] + (ignored ? ", SIGXFSZ ignored" : ", SIGXFSZ as it comes"));
      TempDir dir;
      dir.write("P.UP", program);
      dir.write("P.lsp", "old script\n");
      dir.write("P.dxf", "old drawing\n");
      e2e::Options options;
      options.arguments = c.formats;
      options.arguments.push_back("P.UP");
      options.terminal = e2e::Terminal::kNone;
      options.fileSizeLimit = 20000;
      options.ignoreFileSizeSignal = ignored;
      Outcome got = e2e::run(kTrajecta, dir, options);
      EXPECT_EQ(got.signal, 0);
      EXPECT_EQ(got.status, 1);
      std::string err;
      for (const std::string& name : c.failed) err += name + kUnwritable;
      EXPECT_EQ(got.err, cp866(err));
      EXPECT_EQ(got.out.find(cp866("записан файл")), std::string::npos) << got.out;
      EXPECT_EQ(dir.read("P.lsp"), "old script\n");
      EXPECT_EQ(dir.read("P.dxf"), "old drawing\n");
      EXPECT_EQ(listing(dir), (Names{"P.UP", "P.dxf", "P.lsp"}));
    }
  }
}

// True when the working directory holds a temporary file that has grown:
// the conversion is under way.
bool writing(const TempDir& dir) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir.work(), ignored)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 1 && name[0] == '.' && entry.file_size(ignored) > 0 && !ignored) return true;
  }
  return false;
}

// SIGINT, SIGTERM and SIGHUP in the middle of a large conversion: the
// program ends by the signal, the old outputs as they were, no temporary
// file left, nothing claimed written.
TEST(Cli, SignalsInTheMiddleOfALargeConversion) {
  const std::string program = largeProgram(600000);  // about 16 MB
  for (const char* formats : {"lsp", "lsp,dxf"}) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(formats) + ", signal " + std::to_string(signal));
      TempDir dir;
      dir.write("P.UP", program);
      dir.write("P.lsp", "old script\n");
      dir.write("P.dxf", "old drawing\n");
      e2e::Options options;
      options.arguments = {"-c", "-f", formats, "P.UP"};
      options.terminal = e2e::Terminal::kNone;
      e2e::Step step;
      step.signal = signal;
      step.atKeyWait = false;
      step.until = [&dir] { return writing(dir); };
      options.steps = {step};
      Outcome got = e2e::run(kTrajecta, dir, options);
      ASSERT_EQ(got.keyAwaited, (std::vector<bool>{true})) << "the conversion ended before the signal";
      EXPECT_EQ(got.signal, signal);
      EXPECT_EQ(got.out, "");
      EXPECT_EQ(dir.read("P.lsp"), "old script\n");
      EXPECT_EQ(dir.read("P.dxf"), "old drawing\n");
      EXPECT_EQ(listing(dir), (Names{"P.UP", "P.dxf", "P.lsp"}));
      EXPECT_EQ(dir.read("P.UP"), program);
    }
  }
}

// A message to a standard error whose reader has gone, while an output is
// being written (the script's, when the drawing's cannot be): SIGPIPE ends
// the program, and the script's temporary file goes with it.
TEST(Cli, AStandardErrorWithNoReader) {
  TempDir dir;
  dir.write("P.UP", kWorked);
  dir.write("P.lsp", "old script\n");
  fs::create_directory(dir.path("P.dxf"));
  e2e::Options options;
  options.arguments = {"-f", "lsp,dxf", "P.UP"};
  options.terminal = e2e::Terminal::kNone;
  options.errorClosed = true;
  Outcome got = e2e::run(kTrajecta, dir, options);
  EXPECT_EQ(got.signal, SIGPIPE);
  EXPECT_EQ(dir.read("P.lsp"), "old script\n");
  EXPECT_EQ(listing(dir), (Names{"P.UP", "P.dxf/", "P.lsp"}));
}

// --- -q, -d, -o -------------------------------------------------------------------

TEST(Cli, QuietDirectoryAndOutput) {
  const std::vector<Entry> programs = {file("A.UP", kWorked), file("B.UP", kArc)};
  auto with = [&programs](std::vector<Entry> more) {
    more.insert(more.begin(), programs.begin(), programs.end());
    return more;
  };
  const RunCase runs[] = {
      {"-q: only errors", with({}), {"-q", "A.UP", "MISSING", "B.UP"}, 1, "MISSING" + kNotFound,
       {{"A.lsp", kWorked}, {"B.lsp", kArc}}, {"A.UP", "A.lsp", "B.UP", "B.lsp"}},
      {"-q with nothing wrong", with({}), {"B.UP", "--quiet", "-f", "dxf"}, 0, "", {{"B.dxf", kArc}},
       {"A.UP", "B.UP", "B.dxf"}},
      {"-d made when missing, with the directories above it", with({}),
       {"-d", "out/sub", "-f", "lsp,dxf", "A.UP", "B.UP"}, 0, "",
       {{"out/sub/A.lsp", kWorked}, {"out/sub/A.dxf", kWorked}, {"out/sub/B.lsp", kArc}, {"out/sub/B.dxf", kArc}},
       {"A.UP", "B.UP", "out/", "out/sub/", "out/sub/A.dxf", "out/sub/A.lsp", "out/sub/B.dxf", "out/sub/B.lsp"}},
      {"-d that is there, ending in a slash", with({directory("out")}), {"--directory=out/", "A.UP"}, 0, "",
       {{"out/A.lsp", kWorked}}, {"A.UP", "B.UP", "out/", "out/A.lsp"}},
      {"-d of an absolute path", with({}), {"-d", "@/abs", "A.UP"}, 0, "", {{"@/abs/A.lsp", kWorked}},
       {"A.UP", "B.UP", "abs/", "abs/A.lsp"}},
      {"-o", with({}), {"-o", "other.name", "A.UP"}, 0, "", {{"other.name", kWorked}},
       {"A.UP", "B.UP", "other.name"}},
      {"-o of a DXF", with({}), {"-q", "-f", "dxf", "--output", "drawing.dxf", "B.UP"}, 0, "",
       {{"drawing.dxf", kArc}}, {"A.UP", "B.UP", "drawing.dxf"}},
      {"-o over an old file", with({file("old.lsp", "old")}), {"-o", "old.lsp", "B.UP"}, 0, "",
       {{"old.lsp", kArc}}, {"A.UP", "B.UP", "old.lsp"}},
  };
  for (const RunCase& r : runs) expectRun(r);
}

// --- Names and the summary in the console's encoding ---------------------------------

// Cyrillic names, as Linux gives them (UTF-8), in a UTF-8 locale and in
// the C locale alike: the outputs made under the names derived by
// characters, and every name shown as its bytes.
TEST(Cli, CyrillicNames) {
  const std::string kDetail = "ДЕТАЛЬ.UP", kDetailLsp = "ДЕТАЛЬ.lsp", kDetailDxf = "ДЕТАЛЬ.dxf";
  const std::string kFolder = "Чертежи";
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    bool utf8 = locale == std::string("C.UTF-8");
    auto console = [utf8](const std::string& text) { return utf8 ? text : cp866(text); };
    TempDir dir;
    dir.write(kDetail, kWorked);
    dir.write("ДЛИННОЕИМЯПРОГРАММЫ", kArc);
    Outcome got = trajecta(dir, {"-f", "lsp,dxf", "-d", kFolder, kDetail, "ДЛИННОЕИМЯПРОГРАММЫ", "НЕТ.UP"}, locale);
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.err, "НЕТ.UP" + console(kNotFound));
    for (const std::string& name : {kFolder + "/" + kDetailLsp, kFolder + "/" + kDetailDxf,
                                    kFolder + "/ДЛИННОЕИМЯПРОГРАММЫ.lsp"}) {
      EXPECT_NE(got.out.find(console("  записан файл ") + name + "\n"), std::string::npos) << name;
    }
    EXPECT_EQ(got.out.find(kDetail + console(": кадров прочитано: 6\n")), 0u) << got.out;
    expectMade(dir, {{kFolder + "/" + kDetailLsp, kWorked}, {kFolder + "/" + kDetailDxf, kWorked},
                     {kFolder + "/ДЛИННОЕИМЯПРОГРАММЫ.lsp", kArc}});
  }
}

// The summary of each program, in the order given: the blocks, each
// layer's elements and path, the whole path, the extents, the blocks not
// drawn, the reader's notes and the files written; UTF-8 under a UTF-8
// locale, code page 866 under C.
TEST(Cli, TheSummaryInTheConsolesEncoding) {
  const std::string summary =
      "PROG.UP: кадров прочитано: 6\n"
      "  слой 1: линий 3, дуг 1, длина пути 32.85 мм\n"
      "  слой t2_1: линий 1, дуг 0, длина пути 25.00 мм\n"
      "  всего: линий 4, дуг 1, длина пути 57.85 мм\n"
      "  габариты: X от 0.00 до 25.00, Y от 0.00 до 10.00, Z от 1.50 до 1.50\n"
      "  замечание: строка 5, кадр N5: смена инструмента: ход кадра на чертеже не показан, путь прыгает"
      " от X25.00 Y10.00 Z1.50 до X25.00 Y0.00 Z1.50\n"
      "  записан файл PROG.lsp\n"
      "  записан файл PROG.dxf\n"
      "RULES.UP: кадров прочитано: 9\n"
      "  слой 1: линий 5, дуг 2, длина пути 51.36 мм\n"
      "  всего: линий 5, дуг 2, длина пути 51.36 мм\n"
      "  габариты: X от 0.00 до 30.50, Y от 0.00 до 15.00, Z от 1.50 до 5.50\n"
      "  не начерчен кадр N2: полная окружность\n"
      "  не начерчен кадр N4: дуга в плоскости XZ\n"
      "  замечание: строка 6, кадр N7: строка длиннее 97 знаков: с 99-го знака читается как отдельный кадр\n"
      "  записан файл RULES.lsp\n"
      "  записан файл RULES.dxf\n"
      "RADIUS.UP: кадров прочитано: 2\n"
      "  слой 1: линий 1, дуг 0, длина пути 1.00 мм\n"
      "  всего: линий 1, дуг 0, длина пути 1.00 мм\n"
      "  габариты: X от 0.00 до 1.00, Y от 0.00 до 0.00, Z от 1.50 до 1.50\n"
      "  не начерчен кадр N2: дугу не построить по её значениям в сценарии\n"
      "  записан файл RADIUS.lsp\n"
      "  записан файл RADIUS.dxf\n"
      "EMPTY.UP: кадров прочитано: 0\n"
      "  всего: линий 0, дуг 0, длина пути 0.00 мм\n"
      "  габариты: ничего не начерчено\n"
      "  записан файл EMPTY.lsp\n"
      "  записан файл EMPTY.dxf\n";
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    TempDir dir;
    dir.write("PROG.UP", kWorked);
    dir.write("RULES.UP", testing::readFile(TRAJECTA_SOURCE "/tests/windows/text_rules.up"));
    // A zero radius from a centre on the start point: the CAD cannot draw it.
    dir.write("RADIUS.UP", "N1 X100\nN2 G2 X100 Y0\n");
    dir.write("EMPTY.UP", "");
    Outcome got = trajecta(dir, {"-c", "-s", "0,0,1.5", "-f", "lsp,dxf", "PROG.UP", "RULES.UP", "RADIUS.UP", "EMPTY.UP"},
                           locale);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out, locale == std::string("C") ? cp866(summary) : summary);
  }
}

// The lines of the summary that are notes.
std::vector<std::string> noteLines(const std::string& out) {
  std::vector<std::string> lines;
  const std::string note = cp866("  замечание: ");
  for (size_t at = 0; (at = out.find(note, at)) != std::string::npos;) {
    size_t end = out.find('\n', at);
    lines.push_back(out.substr(at, end - at));
    at = end;
  }
  return lines;
}

// Each slip's note in its program's summary, after the blocks not drawn;
// none before the program's first N names a block; the exit status as
// without them.
TEST(Cli, TheSummaryNamesEachSlip) {
  for (const testing::NoteCase& c : testing::kNoteCases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    dir.write("SLIP.UP", c.program);
    std::vector<std::string> arguments = {"SLIP.UP"};
    if (c.colourByTool == 1) arguments.insert(arguments.begin(), "-c");
    Outcome got = trajecta(dir, arguments);
    EXPECT_EQ(got.status, 0);
    std::string where = "  замечание: строка " + std::to_string(c.line);
    if (c.numbered) where += ", кадр N" + std::to_string(c.number);
    EXPECT_EQ(noteLines(got.out), std::vector<std::string>{cp866(where + ": " + c.text)});
    EXPECT_LT(got.out.find(cp866("  габариты")), got.out.find(cp866("  замечание")));
    EXPECT_LT(got.out.find(cp866("  замечание")), got.out.find(cp866("  записан файл")));
  }
}

TEST(Cli, TwentyNotesAProgramThenTheirCount) {
  TempDir dir;
  std::string program;
  for (int k = 1; k <= 30; ++k) program += "N" + std::to_string(k) + " x1\n";
  dir.write("MANY.UP", program);
  dir.write("FEW.UP", "N1 X 5\n");
  Outcome got = trajecta(dir, {"MANY.UP", "FEW.UP"});
  EXPECT_EQ(got.status, 0);
  std::vector<std::string> lines = noteLines(got.out);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[19], cp866("  замечание: строка 20, кадр N20: \"x1\": строчная буква x - не адрес (нужна X), "
                             "слово пропущено"));
  EXPECT_NE(got.out.find(cp866("  замечаний всего: 30\n  записан файл MANY.lsp\n")), std::string::npos);
  EXPECT_EQ(got.out.find(cp866("  замечаний всего: ")), got.out.rfind(cp866("  замечаний всего: ")));
  // -q hides them with the rest of the summary.
  Outcome quiet = trajecta(dir, {"-q", "MANY.UP", "FEW.UP"});
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
}

// --help and --version, in the console's encoding, write nothing else.
TEST(Cli, HelpAndVersion) {
  const std::string help =
      "Использование: trajecta [ключи] ПРОГРАММА...\n"
      "       trajecta --compare [ключи] СТАРАЯ НОВАЯ\n"
      "Переводит УП стойки Н33 в траекторию центра фрезы: сценарий AutoLISP\n"
      "для CAD ACAD R14 (как trajecta2 и trajecta1), чертёж DXF для любой CAD\n"
      "и страницу HTML, которую показывает любой браузер; с фрезами (-t) ещё\n"
      "и снимает заготовку: что осталось от неё, в STL. С --compare\n"
      "сравнивает две версии программы: кадры, пути, чертёж и замечания,\n"
      "с -t и снятое фрезами.\n"
      "\n"
      "  -f, --format СПИСОК    через запятую: lsp, dxf, html, stl (по умолчанию lsp)\n"
      "  -e, --edition 1|2      по правилам какой редакции (по умолчанию 2)\n"
      "  -s, --start X,Y,Z      начальная точка в мм (по умолчанию 0,0,0)\n"
      "  -c, --colour-by-tool   свой слой и цвет для каждой смены инструмента\n"
      "  -o, --output ФАЙЛ      имя выхода: только для одной программы и одного формата\n"
      "  -d, --directory ПАПКА  куда писать (по умолчанию рядом с программой;\n"
      "                         папка создаётся)\n"
      "  -t, --tools СПИСОК     фрезы через запятую: D - диаметр в мм всех\n"
      "                         не названных, T=D - фреза T, T=D/R - с радиусом угла R\n"
      "      --stock X0,Y0,Z0,X1,Y1,Z1\n"
      "                         заготовка: два противоположных угла в мм (по умолчанию\n"
      "                         путь с запасом на радиус фрезы, верх на Z 0, низ\n"
      "                         на 1 мм ниже самой низкой точки фрезы)\n"
      "      --resolution ММ    шаг сетки заготовки, не меньше 0.01 (по умолчанию\n"
      "                         длинная сторона в 1000 клеток)\n"
      "      --compare          сравнить СТАРУЮ и НОВУЮ версии (ключ пишется целиком);\n"
      "                         с -f html и -o или -d ещё и страница сравнения\n"
      "  -q, --quiet            выводить только ошибки\n"
      "  -h, --help             эта справка\n"
      "      --version          версия\n"
      "\n"
      "Имя выхода - имя программы с расширением lsp, dxf, html или stl\n"
      "вместо своего.\n"
      "Код выхода: 0 - всё записано; 1 - программа не прочитана или файл\n"
      "не записан; 2 - ошибка в командной строке или в фрезах и заготовке.\n"
      "С --compare: 0 - пути одинаковы (с -t и снятое); 1 - различаются;\n"
      "2 - ошибка в командной строке, в фрезах и заготовке или программа\n"
      "не прочитана.\n";
  struct Case {
    Names arguments;
    std::string out;
  } cases[] = {
      {{"--help"}, help},
      {{"-h"}, help},
      {{"--he", "-c", "P.UP"}, help},
      {{"P.UP", "-qh", "-o", "x", "Q.UP"}, help},
      {{"--version"}, "trajecta " TRAJECTA_VERSION "\n"},
      {{"--vers", "P.UP"}, "trajecta " TRAJECTA_VERSION "\n"},
  };
  for (const char* locale : {"C.UTF-8", "C"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + c.arguments[0]);
      TempDir dir;
      dir.write("P.UP", kWorked);
      Outcome got = trajecta(dir, c.arguments, locale);
      EXPECT_EQ(got.status, 0);
      EXPECT_EQ(got.out, locale == std::string("C") ? cp866(c.out) : c.out);
      EXPECT_EQ(got.err, "");
      EXPECT_EQ(listing(dir), Names{"P.UP"});
    }
  }
}

// With a terminal of its own, trajecta on Linux never waits for a key: its
// console is no window of its own that would close.
TEST(Cli, ATerminalIsNeverWaitedOn) {
  TempDir dir;
  dir.write("P.UP", kWorked);
  e2e::Options options;
  options.arguments = {"P.UP", "MISSING"};
  options.terminal = e2e::Terminal::kPseudo;
  options.timeoutMs = 10000;
  Outcome got = e2e::run(kTrajecta, dir, options);
  EXPECT_FALSE(got.timedOut);
  EXPECT_EQ(got.status, 1);
  EXPECT_TRUE(got.terminalRestored);
  EXPECT_EQ(got.err, "MISSING" + cp866(kNotFound));
  EXPECT_EQ(dir.read("P.lsp"), scriptOf(kWorked));
}

}  // namespace
}  // namespace trajecta::cli_test

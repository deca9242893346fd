// Conversions through real files, and how files are opened.
#include "platform/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/unit/convert.h"

namespace trajecta::testing {
namespace {

// Gives each test a new directory of its own under /tmp, removed with all it holds when the test
// ends.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/trajecta-files-XXXXXX";
    // mkdtemp writes the finished name over the X's, so the pattern has to be a writable array and
    // is copied to dir_ only afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string path(const char* name) { return dir_ + "/" + name; }
  void put(const char* name, const std::string& bytes) {
    FILE* f = std::fopen(path(name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  std::string dir_;
};

TEST_F(Files, TheWorkedExampleThroughFiles) {
  std::string fixtures = TRAJECTA_FIXTURES;
  put("PROG.UP", readFile(fixtures + "/worked_example.up"));
  File in, out;
  ASSERT_TRUE(in.openForReading(path("PROG.UP").c_str()));
  // The input is passed along so that opening the output can tell whether both are one file.
  ASSERT_EQ(out.openForWriting(path("PROG.lsp").c_str(), &in), File::kOpened);
  auto reader = std::make_unique<TextInput>(in);
  auto writer = std::make_unique<TextOutput>(out);
  lsp::ScriptWriter script(*writer, kSecondEdition);
  auto c = std::make_unique<Converter>(
      ConverterSetup{.input = reader.get(), .start = {0, 0, 1.5f}, .colourByTool = true, .writers = {&script}});
  c->run();
  // Text still held by the writer has to reach the file before it is closed and read back.
  EXPECT_TRUE(writer->flush());
  EXPECT_TRUE(out.close());
  EXPECT_EQ(readFile(path("PROG.lsp")), readFile(fixtures + "/worked_example.lsp"));
}

TEST_F(Files, ReadingRefusesWhatIsNotAFile) {
  File f;
  EXPECT_FALSE(f.openForReading(path("missing").c_str()));
  // A directory can be opened for reading on POSIX systems, so a successful open is not enough to
  // accept a name.
  EXPECT_FALSE(f.openForReading(dir_.c_str()));
  EXPECT_FALSE(f.openForReading(""));
}

// The four names lead to one file, by its own name, a hard link, a symbolic link and a longer
// path, so comparing names would not find them out.
TEST_F(Files, WritingNeverEmptiesTheFileBeingRead) {
  put("X.UP", "N1 X100\n");
  ASSERT_EQ(link(path("X.UP").c_str(), path("hard.lsp").c_str()), 0);
  // The target is relative and is resolved from the link's own directory.
  ASSERT_EQ(symlink("X.UP", path("soft.lsp").c_str()), 0);
  File in;
  ASSERT_TRUE(in.openForReading(path("X.UP").c_str()));
  for (const char* name : {"X.UP", "hard.lsp", "soft.lsp", "./X.UP"}) {
    File out;
    EXPECT_EQ(out.openForWriting(path(name).c_str(), &in), File::kSameFile) << name;
  }
  // The refusal must come before the file is truncated; its bytes are still there after four
  // attempts.
  EXPECT_EQ(readFile(path("X.UP")), "N1 X100\n");
  // Any other file is created, or emptied.
  put("old.lsp", "old");
  File out;
  EXPECT_EQ(out.openForWriting(path("old.lsp").c_str(), &in), File::kOpened);
  EXPECT_TRUE(out.close());
  EXPECT_EQ(readFile(path("old.lsp")), "");
  EXPECT_EQ(out.openForWriting(path("no/such/dir.lsp").c_str(), &in), File::kFailed);
  EXPECT_EQ(out.openForWriting(dir_.c_str(), &in), File::kFailed);
}

TEST_F(Files, AFullDiskIsAFailedWrite) {
  File out;
  // On Linux /dev/full opens like any file and fails each write for want of space, so the error
  // can show only once text is written out, here at the flush.
  ASSERT_EQ(out.openForWriting("/dev/full", nullptr), File::kOpened);
  TextOutput writer(out);
  writer.write("(defun v()\n");
  EXPECT_FALSE(writer.flush());
}

}  // namespace
}  // namespace trajecta::testing

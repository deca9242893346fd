#include "platform/text_io.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace trajecta {
namespace {

std::vector<std::string> lines(const std::string& bytes) {
  MemorySource source(bytes);
  TextInput input(source);
  std::vector<std::string> out;
  char line[TextInput::kMaxLine + 1];
  while (input.readLine(line)) out.push_back(line);
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextInput, SplitsLinesKeepingTheLineFeed) {
  EXPECT_EQ(lines("N1 X1\nN2 X2\n"), (Lines{"N1 X1\n", "N2 X2\n"}));
  EXPECT_EQ(lines("N1\nlast"), (Lines{"N1\n", "last"}));
  EXPECT_EQ(lines(""), Lines{});
  EXPECT_EQ(lines("\n\n"), (Lines{"\n", "\n"}));
}

TEST(TextInput, DropsTheCarriageReturnBeforeALineFeedOnly) {
  EXPECT_EQ(lines("N1\r\nN2\r\n"), (Lines{"N1\n", "N2\n"}));
  EXPECT_EQ(lines("a\rb\r\r\nc\r"), (Lines{"a\rb\r\n", "c\r"}));
}

TEST(TextInput, CtrlZEndsTheInput) {
  EXPECT_EQ(lines("N1\nN2\x1aN3\nN4\n"), (Lines{"N1\n", "N2"}));
  EXPECT_EQ(lines("\x1aN1\n"), Lines{});
}

TEST(TextInput, LongLinesArriveInPiecesOf98) {
  std::string s97(97, 'a'), s98(98, 'b'), s99(99, 'c'), s120(120, 'd');
  EXPECT_EQ(lines(s97 + "\n"), Lines{s97 + "\n"});
  EXPECT_EQ(lines(s98 + "\n"), (Lines{s98, "\n"}));
  EXPECT_EQ(lines(s99 + "\n"), (Lines{std::string(98, 'c'), "c\n"}));
  EXPECT_EQ(lines(s120 + "\n"), (Lines{std::string(98, 'd'), std::string(22, 'd') + "\n"}));
  // The CR of a CR LF is not counted against the 98.
  EXPECT_EQ(lines(s97 + "\r\n"), Lines{s97 + "\n"});
}

TEST(TextInput, ReadsAcrossBufferBoundaries) {
  std::string big;
  for (int i = 0; i < 30000; ++i) big += "N1 X1\r\n";
  auto got = lines(big);
  ASSERT_EQ(got.size(), 30000u);
  for (const auto& l : got) ASSERT_EQ(l, "N1 X1\n");
}

class FailingSource : public ByteSource {
 public:
  long read(char* buffer, long) override {
    if (calls_++ == 0) {
      buffer[0] = 'A';
      return 1;
    }
    return -1;
  }

 private:
  int calls_ = 0;
};

TEST(TextInput, AReadErrorIsTheEnd) {
  FailingSource source;
  TextInput input(source);
  char line[TextInput::kMaxLine + 1];
  ASSERT_TRUE(input.readLine(line));
  EXPECT_STREQ(line, "A");
  EXPECT_FALSE(input.readLine(line));
  EXPECT_FALSE(input.readLine(line));
}

class CountingSink : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    ++calls;
    bytes.append(data, size_t(size));
    return !fail;
  }
  int calls = 0;
  bool fail = false;
  std::string bytes;
};

TEST(TextOutput, StoresEveryLineFeedAsCrLfInLargeBlocks) {
  CountingSink sink;
  {
    TextOutput out(sink);
    out.write("a\nb\r\n\n");
    for (int i = 0; i < 20000; ++i) out.write("\"1.00,2.00,3.00\"   ;N001\n");
    EXPECT_TRUE(out.flush());
  }
  EXPECT_EQ(sink.bytes.substr(0, 9), "a\r\nb\r\r\n\r\n");
  EXPECT_EQ(sink.bytes.size(), 9u + 20000u * 26u);
  EXPECT_LE(sink.calls, 10);
}

TEST(TextOutput, RemembersAFailedStore) {
  CountingSink sink;
  sink.fail = true;
  TextOutput out(sink);
  out.write("x\n");
  EXPECT_FALSE(out.failed());
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  sink.fail = false;
  out.write("y\n");
  EXPECT_FALSE(out.flush());
}

}  // namespace
}  // namespace trajecta

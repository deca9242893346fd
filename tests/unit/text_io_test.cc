/*
 * Checks line reading and text output against sources and sinks held in memory. Input cases run
 * bytes through TextInput and compare the lines that come out, with fixed texts first and then
 * random ones judged by a slow, plain reader written here. Sources that deliver in odd pieces or
 * fail reach the refill and error paths. Output cases look at the bytes stored, the number of
 * stores and how a failure is kept.
 */
#include "platform/text_io.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace trajecta {
namespace {

// Gathers the lines as C strings, so a line holding a NUL would be cut short here; the test of
// lineSize reads for itself for that reason.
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
  // Only the CR right before the LF goes: of CR CR LF one CR stays, and a CR at the end of the
  // input stays too.
  EXPECT_EQ(lines("a\rb\r\r\nc\r"), (Lines{"a\rb\r\n", "c\r"}));
}

TEST(TextInput, CtrlZEndsTheInput) {
  // Ctrl+Z ends the line it stands in, and what was read before it still comes out, without a line
  // feed.
  EXPECT_EQ(lines("N1\nN2\x1aN3\nN4\n"), (Lines{"N1\n", "N2"}));
  EXPECT_EQ(lines("\x1aN1\n"), Lines{});
}

TEST(TextInput, LongLinesArriveInPiecesOf98) {
  std::string s97(97, 'a'), s98(98, 'b'), s99(99, 'c'), s120(120, 'd');
  EXPECT_EQ(lines(s97 + "\n"), Lines{s97 + "\n"});
  // The line feed counts towards the 98, so 98 letters fill a piece and the line feed arrives
  // alone in the next.
  EXPECT_EQ(lines(s98 + "\n"), (Lines{s98, "\n"}));
  EXPECT_EQ(lines(s99 + "\n"), (Lines{std::string(98, 'c'), "c\n"}));
  EXPECT_EQ(lines(s120 + "\n"), (Lines{std::string(98, 'd'), std::string(22, 'd') + "\n"}));
  // The CR of a CR LF is not counted against the 98.
  EXPECT_EQ(lines(s97 + "\r\n"), Lines{s97 + "\n"});
}

TEST(TextInput, LineSizeCountsTheNulBytesOfALine) {
  // A NUL ends the line as a text; lineSize tells where the line itself
  // ends, in the quick way through the buffer and the slow one alike.
  std::string bytes = std::string("N1\0X1\r\n", 7) + std::string(120, 'e') + std::string("\0\n", 2);
  MemorySource source(bytes);
  TextInput input(source);
  char line[TextInput::kMaxLine + 1];
  std::vector<std::pair<std::string, int>> got;
  while (input.readLine(line)) got.emplace_back(std::string(line, std::size_t(input.lineSize())), input.lineSize());
  using Sized = std::vector<std::pair<std::string, int>>;
  // The first line has 7 bytes and loses its CR, giving 6. The 120 letters split into 98 and 22,
  // and the NUL and line feed bring the last piece to 24.
  EXPECT_EQ(got, (Sized{{std::string("N1\0X1\n", 6), 6},
                        {std::string(98, 'e'), 98},
                        {std::string(22, 'e') + std::string("\0\n", 2), 24}}));
}

TEST(TextInput, ReadsAcrossBufferBoundaries) {
  std::string big;
  for (int i = 0; i < 30000; ++i) big += "N1 X1\r\n";
  auto got = lines(big);
  ASSERT_EQ(got.size(), 30000u);
  // ASSERT stops at the first wrong line instead of reporting thousands.
  for (const auto& l : got) ASSERT_EQ(l, "N1 X1\n");
}

// Hands out its bytes in pieces of the sizes given in turn.
class PiecewiseSource : public ByteSource {
 public:
  // Piece sizes must be above zero, as a read of 0 bytes stands for the end.
  PiecewiseSource(std::string bytes, std::vector<long> pieces)
      : bytes_(std::move(bytes)), pieces_(std::move(pieces)) {}
  long read(char* buffer, long size) override {
    long n = pieces_[next_++ % pieces_.size()];
    // The smallest of the piece, the caller's room and what is left; once the bytes run out this
    // gives 0.
    n = std::min({n, size, long(bytes_.size() - at_)});
    std::memcpy(buffer, bytes_.data() + at_, size_t(n));
    at_ += size_t(n);
    return n;
  }

 private:
  std::string bytes_;
  std::vector<long> pieces_;
  std::size_t next_ = 0;
  std::size_t at_ = 0;
};

// The line rules one character at a time, as plainly as they are said.
Lines linesByTheRules(const std::string& bytes) {
  Lines out;
  std::size_t i = 0;
  // Without a Ctrl+Z find gives npos, the largest size_t, so the minimum is the text's size.
  std::size_t end = std::min(bytes.find('\x1a'), bytes.size());
  while (i < end) {
    std::string line;
    while (line.size() < 98 && i < end) {
      char c = bytes[i++];
      // Takes CR LF as one character, so the pair adds 1 to the line's size. A CR just before the
      // end is kept, as no LF within the input follows it.
      if (c == '\r' && i < end && bytes[i] == '\n') c = bytes[i++];
      line += c;
      if (c == '\n') break;
    }
    out.push_back(line);
  }
  return out;
}

// Lines of every length around 98, CRs alone, before LFs and doubled, the
// odd Ctrl+Z, arriving in pieces of many sizes: every line is as the rules
// say, whichever way the reader takes.
TEST(TextInput, AgreesWithTheRulesOnRandomText) {
  // The fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::uint64_t state = 99;
  auto next = [&state](int n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Takes the high bits, since the low bits of such a generator repeat after short periods.
    return int((state >> 33) % std::uint64_t(n));
  };
  const char* endings[] = {"\n", "\r\n", "\r\r\n", "\r", ""};
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    while (bytes.size() < 150000) {
      // A quarter of the lengths fall in 90 to 104, around the limit; the others are 0 to 39.
      int length = next(4) == 0 ? 90 + next(15) : next(40);
      for (int k = 0; k < length; ++k) bytes += next(30) == 0 ? '\r' : char('A' + next(26));
      // The empty ending joins this line to the next one.
      bytes += endings[next(5)];
    }
    if (round % 4 == 0) bytes.insert(std::size_t(next(150000)), 1, '\x1a');
    std::vector<long> pieces = {1 << 16};
    // Odd rounds mix small and large reads, so a CR and its LF can arrive in different pieces.
    if (round % 2 == 1) pieces = {long(1 + next(200)), long(1 + next(70000)), 7, 65535};
    PiecewiseSource source(bytes, pieces);
    TextInput input(source);
    Lines got;
    char line[TextInput::kMaxLine + 1];
    while (input.readLine(line)) got.push_back(line);
    ASSERT_EQ(got, linesByTheRules(bytes)) << "round " << round;
  }
}

// Gives one byte, then an error on further reads.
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
  // The byte that came before the error is not lost: it is delivered as a last line.
  EXPECT_STREQ(line, "A");
  EXPECT_FALSE(input.readLine(line));
  EXPECT_FALSE(input.readLine(line));
}

class CountingSink : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    ++calls;
    // Keeps the bytes even when told to fail; only the result reports the failure.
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
  // The repeated line is 25 bytes and 26 with its added CR; the opening text takes 9.
  EXPECT_EQ(sink.bytes.size(), 9u + 20000u * 26u);
  EXPECT_LE(sink.calls, 10);
}

TEST(TextOutput, RemembersAFailedStore) {
  CountingSink sink;
  sink.fail = true;
  TextOutput out(sink);
  out.write("x\n");
  // The text is still waiting in the buffer, so the sink has not yet had a chance to fail.
  EXPECT_FALSE(out.failed());
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  sink.fail = false;
  out.write("y\n");
  // The sink works again, but the earlier failure sticks.
  EXPECT_FALSE(out.flush());
}

}  // namespace
}  // namespace trajecta

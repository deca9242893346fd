#include "platform/answers.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace trajecta {
namespace {

// One read and what it is to give: a word, a number, or nothing (false).
struct Read {
  static Read word(std::string w) { return {'W', true, std::move(w), 0}; }
  static Read number(float v) { return {'N', true, "", v}; }
  static Read noWord() { return {'W', false, "", 0}; }
  static Read noNumber() { return {'N', false, "", 0}; }
  char kind;
  bool ok;
  std::string text;
  float value;
};

struct Case {
  std::string input;
  std::vector<Read> reads;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check(const Case& c, ByteSource& source) {
  AnswerReader reader(source);
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    const Read& r = c.reads[i];
    SCOPED_TRACE("read " + std::to_string(i));
    if (r.kind == 'W') {
      std::string word = "stale";
      EXPECT_EQ(reader.readWord(word), r.ok);
      EXPECT_EQ(word, r.text);
    } else {
      float value = 42.0f;
      EXPECT_EQ(reader.readNumber(value), r.ok);
      float expected = r.ok ? r.value : 42.0f;
      EXPECT_TRUE(sameFloat(value, expected)) << "got " << value << ", expected " << expected;
    }
  }
}

// A source that hands out its bytes in pieces of a fixed size.
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string bytes, long piece) : bytes_(std::move(bytes)), piece_(piece) {}
  long read(char* buffer, long size) override {
    long n = std::min({size, piece_, long(bytes_.size() - pos_)});
    std::memcpy(buffer, bytes_.data() + pos_, std::size_t(n));
    pos_ += std::size_t(n);
    return n;
  }

 private:
  std::string bytes_;
  long piece_;
  std::size_t pos_ = 0;
};

using R = Read;

const std::vector<Case> kCases = {
    // Words: white space and empty lines skipped, the word ends at white space.
    {"PROG.UP\n", {R::word("PROG.UP"), R::noWord()}},
    {"\n\n  \t\r\n\v\fPROG.UP", {R::word("PROG.UP"), R::noWord()}},
    {"", {R::noWord(), R::noNumber()}},
    {" \n\t\n", {R::noWord()}},
    {"A.B.C\tnext\r\n", {R::word("A.B.C"), R::word("next"), R::noWord()}},
    {std::string(5000, 'L') + " x", {R::word(std::string(5000, 'L')), R::word("x")}},
    {"\xd0\x9d\x8d\xa5\xe2", {R::word("\xd0\x9d\x8d\xa5\xe2")}},
    // A name and the three numbers on one line.
    {"PROG.UP 10 20 5\n", {R::word("PROG.UP"), R::number(10), R::number(20), R::number(5)}},
    {"0\n\n0\n  1.5\n", {R::number(0), R::number(0), R::number(1.5f)}},
    // The forms of a number.
    {"-12.5 +3 .25 7. 1e3 2.5E-2 -0 1E+2",
     {R::number(-12.5f), R::number(3), R::number(0.25f), R::number(7), R::number(1000),
      R::number(0.025f), R::number(-0.0f), R::number(100)}},
    {"0.1 3.14159265358979 16777217",
     {R::number(0.1f), R::number(3.14159265358979f), R::number(16777216.0f)}},
    // The number ends where its text does; the rest stays pending.
    {"12abc", {R::number(12), R::word("abc")}},
    {"1,5", {R::number(1), R::noNumber(), R::word(",5")}},
    {"10-20", {R::number(10), R::number(-20)}},
    {"1.2.3", {R::number(1.2f), R::number(0.3f)}},
    // An exponent mark without digits is not part of the number.
    {"1e\n", {R::number(1), R::word("e")}},
    {"1e+ 2", {R::number(1), R::noNumber(), R::word("e+"), R::number(2)}},
    {"2Ex", {R::number(2), R::word("Ex")}},
    // A sign or a point without digits is no number, and it stays pending.
    {"- 5", {R::noNumber(), R::noNumber(), R::word("-"), R::number(5)}},
    {".\n", {R::noNumber(), R::word(".")}},
    {"-.x", {R::noNumber(), R::word("-.x")}},
    {"+", {R::noNumber(), R::word("+")}},
    {"abc 1", {R::noNumber(), R::noNumber(), R::noNumber(), R::word("abc"), R::number(1)}},
    {"inf nan INFINITY", {R::noNumber(), R::word("inf"), R::noNumber(), R::word("nan"),
                          R::noNumber(), R::word("INFINITY")}},
    {"0x10", {R::number(0), R::word("x10")}},
    // Beyond the float range: infinity or zero of the number's sign.
    {"1e39 -1e39 1e999999999999 3.4028236e38 3.4028234e38",
     {R::number(kInf), R::number(-kInf), R::number(kInf), R::number(kInf),
      R::number(3.4028234e38f)}},
    {"1e-50 -1e-50 0.000001e-999999999999 1e-45",
     {R::number(0.0f), R::number(-0.0f), R::number(0.0f), R::number(1e-45f)}},
    // Long mantissas: the order of magnitude counts every digit.
    {"1" + std::string(50, '0') + "e-100 -0." + std::string(50, '0') + "1e90 0." +
         std::string(59, '0') + "1e65 1" + std::string(60, '0'),
     {R::number(0.0f), R::number(-kInf), R::number(1e5f), R::number(kInf)}},
    {"0e999999", {R::number(0)}},
    // Words and numbers share one look-ahead.
    {"X.UP\n\n-1.5e1 word 3", {R::word("X.UP"), R::number(-15), R::word("word"), R::number(3)}},
};

TEST(AnswerReader, ReadsWordsAndNumbersAsScanfDoes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("input \"" + c.input.substr(0, 60) + "\"");
    MemorySource source(c.input);
    check(c, source);
  }
}

TEST(AnswerReader, GivesTheSameWhenTheInputArrivesByteByByte) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("input \"" + c.input.substr(0, 60) + "\"");
    PieceSource source(c.input, 1);
    check(c, source);
  }
}

// An answer typed on a terminal arrives line by line; the reader must give
// it without asking for the next line, which would wait for the operator.
class LineSource : public ByteSource {
 public:
  explicit LineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  long read(char* buffer, long size) override {
    EXPECT_LT(next_, lines_.size()) << "asked for more than was typed";
    if (next_ >= lines_.size()) return 0;
    const std::string& line = lines_[next_++];
    EXPECT_LE(long(line.size()), size);
    std::memcpy(buffer, line.data(), line.size());
    return long(line.size());
  }
  std::size_t linesRead() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

TEST(AnswerReader, TakesEachAnswerFromItsOwnLineWithoutWaitingForTheNext) {
  LineSource source({"PROG.UP\n", "1e\n", "-\n", "2.5E+1\n"});
  AnswerReader reader(source);
  std::string word;
  float value = 0;
  EXPECT_TRUE(reader.readWord(word));
  EXPECT_EQ(word, "PROG.UP");
  EXPECT_EQ(source.linesRead(), 1u);
  EXPECT_TRUE(reader.readNumber(value));
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(source.linesRead(), 2u);
  EXPECT_TRUE(reader.readWord(word));
  EXPECT_EQ(word, "e");
  EXPECT_FALSE(reader.readNumber(value));
  EXPECT_EQ(source.linesRead(), 3u);
  EXPECT_TRUE(reader.readWord(word));
  EXPECT_EQ(word, "-");
  EXPECT_TRUE(reader.readNumber(value));
  EXPECT_EQ(value, 25.0f);
  EXPECT_EQ(source.linesRead(), 4u);
}

class FailingSource : public ByteSource {
 public:
  long read(char*, long) override {
    ++calls;
    return -1;
  }
  int calls = 0;
};

TEST(AnswerReader, AReadErrorEndsTheInputForGood) {
  FailingSource source;
  AnswerReader reader(source);
  std::string word;
  float value = 42.0f;
  EXPECT_FALSE(reader.readWord(word));
  EXPECT_FALSE(reader.readNumber(value));
  EXPECT_EQ(value, 42.0f);
  EXPECT_EQ(source.calls, 1);
}

}  // namespace
}  // namespace trajecta

// Pairs of versions of a program, each with one kind of change, and what
// their comparison must say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "compare/myers.h"
#include "compare/report.h"
#include "platform/encoding.h"

namespace trajecta::compare {
namespace {

class TextSource : public ProgramText {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  // Each call starts the text again with a new source and destroys the one given before, so a
  // pointer from an earlier call must not be used any more. This object keeps ownership of the
  // source.
  ByteSource* fromStart() override {
    source_ = std::make_unique<MemorySource>(text_);
    return source_.get();
  }

 private:
  std::string text_;
  std::unique_ptr<MemorySource> source_;
};

// An expected stretch where the newer path runs beside the older one at a constant offset, in the
// scaled units of the report: X-9000 in the program is -90 here.
struct Shifted {
  long long fromLine;  // of the newer version
  double x, y, z;
  bool toEnd;
};

// One pair of versions with the results expected of them. samePath and differences are separate: a
// changed block may leave the path as it was, and a path may change without parting, as when a
// tool change moves part of it to another layer.
struct Case {
  const char* name;
  const char* older;
  const char* newer;
  bool colours;
  // What the comparison must say.
  bool samePath;
  long long differences;
  long long partsAtLine;  // of the newer version; 0: the paths do not part
  std::vector<Shifted> shifts;
  std::vector<long long> meetsAgainAt;  // lines of the newer version
  int layersAppearing;
  // Notes that the newer version has and the older one lacks. A lower-case word inside a comment
  // gains one even though no block counts as changed.
  long long notesGained;
  long long notesLost;
  const char* saysAlso;  // a line of the report, UTF-8, or ""
};

// All words are increments in hundredths, so the path runs through 10,0 then 10,10 then 110,10
// then 110,5 and ends at 90,0. The expected offsets below follow from these points.
const char kPart[] =
    "N1 G1 X1000 Y0\n"
    "N2 X0 Y1000\n"
    "N3 X10000\n"
    "N4 Y-500\n"
    "N5 X-2000 Y-500\n";

const std::vector<Case> kCases = {
    {"renumbered", kPart,
     "N10 G1 X1000 Y0\nN20 X0 Y1000\nN30 X10000\nN40 Y-500\nN50 X-2000 Y-500\n", false, true, 0, 0, {}, {}, 0, 0,
     0, "  пути одинаковы\n"},
    {"comments and spacing", kPart,
     "(part 7)\nN1 G1 X1000 Y0 (start)\nN2  X0   Y1000\n\nN3 X10000.0\nN4 Y-500\nN5 X-2000 Y-500 (end)\n", false,
     true, 0, 0, {}, {}, 0, 0, 0, "  пути одинаковы\n"},
    {"one increment changed", kPart, "N1 G1 X1000 Y0\nN2 X0 Y1000\nN3 X1000\nN4 Y-500\nN5 X-2000 Y-500\n", false,
     false, 1, 3, {{3, -90, 0, 0, true}}, {}, 0, 0, 0,
     "  от строки 3, кадр N3, до конца: сдвинут на X-90.00 Y0.00 Z0.00\n"},
    {"a change and its compensation", kPart,
     "N1 G1 X1000 Y0\nN2 X0 Y1000\nN3 X1000\nN4 X9000 Y-500\nN5 X-2000 Y-500\n", false, false, 2, 3,
     {}, {4}, 0, 0, 0, "  строка 4, кадр N4: сходится снова\n"},
    {"a block inserted", kPart, "N1 G1 X1000 Y0\nN2 X0 Y1000\nN25 Y300\nN3 X10000\nN4 Y-500\nN5 X-2000 Y-500\n",
     false, false, 1, 3, {{3, 0, 3, 0, true}}, {}, 0, 0, 0, "  добавлен кадр: строка 3, кадр N25: \"N25 Y300\"\n"},
    {"a block removed", kPart, "N1 G1 X1000 Y0\nN3 X10000\nN4 Y-500\nN5 X-2000 Y-500\n", false, false, 1, 1,
     {{2, 0, -10, 0, true}}, {}, 0, 0, 0, "  удалён кадр: строка 2, кадр N2: \"N2 X0 Y1000\"\n"},
    {"a tool change added", "N1 T1\nN2 G1 X1000\nN3 Y1000\nN4 X-1000\n",
     "N1 T1\nN2 G1 X1000\nN3 T2\nN4 Y1000\nN5 X-1000\n", true, false, 1, 0, {}, {}, 1, 1, 0,
     "  слой t2_1 появился: линий 1, дуг 0, длина пути 10.00 мм\n"},
    {"a slip the reader passes over", kPart, "N1 G1 X1000 Y0\nN2 X0 y1000\nN3 X10000\nN4 Y-500\nN5 X-2000 Y-500\n",
     false, false, 1, 2, {{2, 0, -10, 0, true}}, {}, 0, 1, 0, "  изменён кадр: строка 2, кадр N2: убрано Y1000\n"},
    {"a slip in a comment", kPart, "N1 G1 X1000 Y0\nN2 X0 Y1000 (x5)\nN3 X10000\nN4 Y-500\nN5 X-2000 Y-500\n",
     false, true, 0, 0, {}, {}, 0, 1, 0, ""},
    {"a G the reader passes over", kPart, "N1 G1 X1000 Y0\nN2 G0 X0 Y1000\nN3 X10000\nN4 Y-500\nN5 X-2000 Y-500\n",
     false, true, 1, 0, {}, {}, 0, 1, 0, "  пути одинаковы: изменения ничего не сдвигают\n"},
    {"nothing in common", kPart, "G2 X500 Y500 I500\nZ-100\nG3 X-500 Y500 J500\n", false, false, 5, 1, {}, {}, 0,
     0, 0, ""},
};

class CompareTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompareTest, SaysWhatChanged) {
  const Case& c = GetParam();
  TextSource older(c.older), newer(c.newer);
  Settings settings;
  settings.colourByTool = c.colours;
  auto comparison = std::make_unique<Comparison>();
  compareVersions(older, newer, settings, *comparison);
  const Comparison& r = *comparison;
  // After a failed read the other results would say nothing, so the test stops here.
  ASSERT_FALSE(r.readFailed);
  MemorySink report;
  writeReport(report, "old", "new", r);
  std::string text;
  // The report is written in code page 866 and the expected lines are UTF-8, so it is converted
  // before the search.
  encoding::cp866ToUtf8(report.bytes, text);
  // Any check that fails below prints the whole report with it.
  SCOPED_TRACE(text);
  EXPECT_EQ(r.samePath(), c.samePath);
  EXPECT_EQ(r.differences(), c.differences);
  EXPECT_EQ(r.path.parted, c.partsAtLine != 0);
  // A negative index means that no block of the newer version stands at the parting, so there is
  // no line to compare.
  if (c.partsAtLine != 0 && r.path.partedAt.newIndex >= 0) {
    // Only some blocks are kept, so the index in the whole version is first looked up among the
    // kept ones, and the line is taken from there.
    EXPECT_EQ(r.alignment.newKept.name(r.alignment.newKept.find(r.path.partedAt.newIndex)).line, c.partsAtLine);
  }
  // Stops on a different count, because the loop below indexes both lists together.
  ASSERT_EQ(r.path.shifts.size(), c.shifts.size());
  for (std::size_t k = 0; k < c.shifts.size(); ++k) {
    const Shift& s = r.path.shifts[k];
    EXPECT_NEAR(s.offset.x, c.shifts[k].x, 1e-9);
    EXPECT_NEAR(s.offset.y, c.shifts[k].y, 1e-9);
    EXPECT_NEAR(s.offset.z, c.shifts[k].z, 1e-9);
    EXPECT_EQ(s.toEnd, c.shifts[k].toEnd);
  }
  ASSERT_EQ(r.path.meetings.size(), c.meetsAgainAt.size());
  int appearing = 0;
  for (const LayerChange& l : r.figures.layers) appearing += l.kind == LayerChange::kAppears;
  EXPECT_EQ(appearing, c.layersAppearing);
  EXPECT_EQ(r.notes.gainedCount, c.notesGained);
  EXPECT_EQ(r.notes.lostCount, c.notesLost);
  if (*c.saysAlso != '\0') {
    EXPECT_NE(text.find(c.saysAlso), std::string::npos);
  }
}

// A case by its name, so that the tests' listing is not a dump of bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Pairs, CompareTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Test names may hold only letters, digits and underscores, so spaces
                           // are replaced. Two cases whose names differ only in such characters
                           // would clash.
                           std::string name;
                           // The cast matters because isalnum is undefined for a negative char.
                           for (const char* p = info.param.name; *p != '\0'; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Long versions, changed far apart, by many blocks at once, at either
// end: the stretches that differ, and only they kept.
TEST(CompareLong, TheStretchesThatDiffer) {
  // Numbers the blocks from N0 by their place in the version. After an insertion the later blocks
  // therefore carry other N numbers than their partners, and must still be matched by their words.
  auto program = [](int blocks, auto word) {
    std::string text;
    for (int k = 0; k < blocks; ++k) text += "N" + std::to_string(k) + " " + word(k) + "\n";
    return text;
  };
  // Each plain block has a different X, so a block has one possible partner and the expected
  // stretches are the only right ones.
  auto plain = [](int k) { return "X" + std::to_string(k + 1); };
  const int n = 3000;
  struct Long {
    const char* name;
    std::string newer;
    // Old start, old count, new start, new count, all from zero. With three blocks removed, the
    // newer version skips from X10 to X14, so old blocks 10, 11 and 12 are gone: 10, 3, 10, 0. A
    // count of 0 marks the place between blocks where the other version has more.
    std::vector<Hunk> hunks;
  } cases[] = {
      {"two changes far apart",
       program(n, [&](int k) { return k == 100 || k == 2500 ? std::string("Y7") : plain(k); }),
       {{100, 1, 100, 1}, {2500, 1, 2500, 1}}},
      {"twenty blocks inserted", program(n + 20, [&](int k) { return k >= 1500 && k < 1520 ? std::string("Z1") : plain(k < 1500 ? k : k - 20); }),
       {{1500, 0, 1500, 20}}},
      {"three removed", program(n - 3, [&](int k) { return plain(k < 10 ? k : k + 3); }), {{10, 3, 10, 0}}},
      {"one added at the start", program(n + 1, [&](int k) { return k == 0 ? std::string("Y1") : plain(k - 1); }),
       {{0, 0, 0, 1}}},
      {"the last removed", program(n - 1, plain), {{n - 1, 1, n - 1, 0}}},
      {"one added at the end", program(n + 1, [&](int k) { return k == n ? std::string("Y1") : plain(k); }),
       {{n, 0, n, 1}}},
  };
  for (const Long& c : cases) {
    SCOPED_TRACE(c.name);
    TextSource older(program(n, plain)), newer(c.newer);
    auto comparison = std::make_unique<Comparison>();
    compareVersions(older, newer, Settings{}, *comparison);
    const Alignment& a = comparison->alignment;
    ASSERT_FALSE(comparison->readFailed);
    ASSERT_EQ(a.hunks.size(), c.hunks.size());
    for (std::size_t k = 0; k < c.hunks.size(); ++k) {
      EXPECT_EQ(a.hunks[k].oldFirst, c.hunks[k].oldFirst);
      EXPECT_EQ(a.hunks[k].oldCount, c.hunks[k].oldCount);
      EXPECT_EQ(a.hunks[k].newFirst, c.hunks[k].newFirst);
      EXPECT_EQ(a.hunks[k].newCount, c.hunks[k].newCount);
    }
    // Kept: the blocks that differ and the ends of the stretches the same,
    // not the versions.
    EXPECT_LT(a.oldKept.size() + a.newKept.size(), 100);
  }
}

// The alignment of random sequences of few symbols: the longest common
// subsequence by the table of all prefixes, and, within a bound on the
// differences, partners that rise and read the same.
TEST(CommonSubsequence, IsTheLongest) {
  unsigned seed = 7;
  auto random = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    // The upper 16 bits are used, since the low bits of this generator follow short cycles. They
    // also keep the int from being negative, so the result lies from 0 to below - 1.
    return int(seed >> 16) % below;
  };
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 29, so empty sequences occur. With just four symbols there are many
    // equal items and many ways to pair them.
    std::vector<int> a(std::size_t(random(30))), b(std::size_t(random(30)));
    for (int& x : a) x = random(4);
    for (int& x : b) x = random(4);
    auto same = [&](long long i, long long j) { return a[std::size_t(i)] == b[std::size_t(j)]; };
    // table[i][j] is the longest common length of the first i items of a and the first j of b. The
    // extra row and column stay 0 for the empty prefixes, so the loops need no special case at the
    // edges.
    std::vector<std::vector<int>> table(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
      for (std::size_t j = 1; j <= b.size(); ++j)
        table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
    // Two sequences of at most 29 items differ in at most 58 places, so the first bound is never
    // reached and the result must be the longest. With a bound of 2 the search may give up early,
    // and then only the validity of the pairs is checked.
    for (long long most : {1LL << 14, 2LL}) {
      std::vector<long long> partner = commonSubsequence(static_cast<long long>(a.size()), static_cast<long long>(b.size()), same, most);
      // Starts below 0, so that index 0 is accepted as the first partner.
      long long last = -1, pairs = 0;
      for (std::size_t i = 0; i < a.size(); ++i) {
        // A negative partner marks an item of a that has no match in b.
        if (partner[i] < 0) continue;
        ASSERT_GT(partner[i], last);
        ASSERT_TRUE(same(static_cast<long long>(i), partner[i]));
        last = partner[i];
        ++pairs;
      }
      if (most > 2) {
        // Compares the number of pairs and not the pairs themselves, since several alignments can
        // be equally long.
        ASSERT_EQ(pairs, table[a.size()][b.size()]) << "round " << round;
      }
    }
  }
}

}  // namespace
}  // namespace trajecta::compare

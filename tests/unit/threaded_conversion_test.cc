// A conversion spread over threads (blocks read ahead, records made and
// written behind) gives the same script and the same messages as one on a
// single thread, whatever the program holds and wherever its batches end.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/block_stream.h"
#include "engine/record_stream.h"
#include "lsp/script_writer.h"
#include "tests/unit/convert.h"

namespace trajecta::testing {
namespace {

// A program of `blocks` lines drawn from every kind of block the converter
// tells apart, and some it must not trip over. `longNumbers` puts a run of
// blocks with lengths beyond the float range in the middle: from there on
// X is infinite, written as the largest double, 309 digits, and the
// records are so long that a batch's text holds only some of them at once.
std::string mixedProgram(int blocks, bool longNumbers) {
  std::uint64_t state = 7;
  auto below = [&state](int n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return int((state >> 33) % std::uint64_t(n));
  };
  auto len = [&](int range) { return below(2 * range + 1) - range; };
  std::string manyG;  // the most G words a line holds, G1 and G2 in turn
  for (int k = 0; k < kMaxGWords; ++k) manyG += k % 2 == 0 ? "G1" : "G2";
  std::string p;
  char line[256];
  for (int n = 1; n <= blocks; ++n) {
    if (longNumbers && n > blocks / 3 && n < blocks / 3 + 700) {
      std::snprintf(line, sizeof line, "N%d X%s%d Y-%d Z7\r\n", n, std::string(40, '9').c_str(),
                    below(10), below(1000));
      p += line;
      continue;
    }
    switch (below(14)) {
      case 0: std::snprintf(line, sizeof line, "N%d G2 X%d Y%d I%d J%d\r\n", n, len(900), len(900), len(500), len(500)); break;
      case 1: std::snprintf(line, sizeof line, "N%d G3 X%d.5 Y%d I%d J%d\n", n, len(900), len(900), len(500), len(500)); break;
      case 2: std::snprintf(line, sizeof line, "N%d T%d M06\r\n", n, below(120) - 10); break;
      case 3: std::snprintf(line, sizeof line, "N%d G4 X%d Y%d\r\n", n, len(300), len(30)); break;
      case 4: std::snprintf(line, sizeof line, "N%d G18 G2 X%d Z%d I%d\r\nN%d G17\r\n", n, len(90), len(90), len(50), n); break;
      case 5: std::snprintf(line, sizeof line, "N%d G2 Z%d I40 J30\r\n", n, len(50)); break;  // a full circle
      case 6: std::snprintf(line, sizeof line, "N%d X5 %s\r\n", n, std::string(40, 'G').c_str()); break;
      case 7: std::snprintf(line, sizeof line, "%s\r\n", manyG.c_str()); break;
      case 8: std::snprintf(line, sizeof line, "(SETUP %d) %%\r\n\r\n", n); break;
      case 9: std::snprintf(line, sizeof line, "N%d X%d %s\r\n", n, len(99), std::string(120, 'Y').c_str()); break;  // longer than a line
      default: std::snprintf(line, sizeof line, "N%d G1 X%d Y%d Z%d\r\n", n, len(2000), len(2000), len(200)); break;
    }
    p += line;
  }
  return p;
}

struct Threads {
  int workers;
  int finders;
};

TEST(ThreadedConversion, GivesTheSameScriptAndMessagesAsOneThread) {
  const int kBatch = BlockStream::kBatchBlocks;
  const struct {
    int blocks;
    bool longNumbers;
  } programs[] = {
      {1, false},          {BlockStream::kFirstBlocks, false}, {BlockStream::kFirstBlocks + 1, false},
      {kBatch - 1, false}, {kBatch, false},    {kBatch + 1, false},
      {2 * kBatch, false}, {9 * kBatch + 5, false}, {4000, true},
  };
  const Threads threads[] = {{3, 2}, {1, 1}, {2, 0}, {0, 2}};
  for (const auto& program : programs) {
    std::string text = mixedProgram(program.blocks, program.longNumbers);
    for (const EditionRules* rules : {&kSecondEdition, &kFirstEdition}) {
      for (int colour : {0, 1}) {
        SCOPED_TRACE(std::to_string(program.blocks) + " blocks, " +
                     (rules == &kFirstEdition ? "first" : "second") + " edition, colour " +
                     std::to_string(colour));
        Options o;
        o.rules = rules;
        o.colourByTool = colour;
        o.workers = o.finders = 0;
        Outcome alone = convert(text, o);
        for (const Threads& t : threads) {
          o.workers = t.workers;
          o.finders = t.finders;
          Outcome spread = convert(text, o);
          EXPECT_EQ(spread.script, alone.script) << t.workers << " workers, " << t.finders << " finders";
          EXPECT_EQ(spread.console, alone.console) << t.workers << " workers, " << t.finders << " finders";
        }
      }
    }
  }
}

TEST(ThreadedConversion, SmallBatchesGiveTheSameScriptAsOneThread) {
  // Batches of a few blocks and records: every ring slot is reused many
  // times over, and records of one block fall into two batches.
  std::string text = mixedProgram(700, false);
  Options o;
  o.colourByTool = 1;
  o.workers = o.finders = 0;
  Outcome alone = convert(text, o);
  const struct {
    int blocks, records;
  } sizes[] = {{1, 1}, {3, 5}, {64, 7}, {BlockStream::kFirstBlocks + 1, 300}};
  for (const auto& size : sizes) {
    for (const Threads& t : {Threads{3, 2}, Threads{0, 0}}) {
      o.batchBlocks = size.blocks;
      o.batchRecords = size.records;
      o.workers = t.workers;
      o.finders = t.finders;
      Outcome spread = convert(text, o);
      EXPECT_EQ(spread.script, alone.script) << size.blocks << " blocks, " << size.records << " records, "
                                             << t.workers << " workers";
      EXPECT_EQ(spread.console, alone.console) << size.blocks << " blocks, " << size.records << " records";
    }
  }
}

// The notes, places and left-out moves of two conversions, side by side.
void expectSameNotes(const Noted& spread, const Noted& alone, const std::string& how) {
  EXPECT_EQ(spread.script, alone.script) << how;
  ASSERT_EQ(spread.notes.size(), alone.notes.size()) << how;
  for (size_t k = 0; k < alone.notes.size(); ++k) {
    const Note &a = alone.notes[k], &b = spread.notes[k];
    EXPECT_TRUE(a.kind == b.kind && a.blockIndex == b.blockIndex && a.block == b.block && a.line == b.line &&
                a.column == b.column && a.length == b.length && std::string(a.text) == b.text)
        << how << ", note " << k;
  }
  ASSERT_EQ(spread.places.size(), alone.places.size()) << how;
  for (size_t k = 0; k < alone.places.size(); ++k) {
    const BlockPlace &a = alone.places[k], &b = spread.places[k];
    EXPECT_TRUE(a.blockIndex == b.blockIndex && a.line == b.line && a.column == b.column &&
                std::memcmp(&a.position, &b.position, sizeof a.position) == 0)
        << how << ", place " << k;
  }
  ASSERT_EQ(spread.leftOut.size(), alone.leftOut.size()) << how;
  for (size_t k = 0; k < alone.leftOut.size(); ++k) {
    const Record &a = alone.leftOut[k], &b = spread.leftOut[k];
    Point3 ends[4] = {a.at, leftOutEnd(a), b.at, leftOutEnd(b)};
    EXPECT_TRUE(a.blockIndex == b.blockIndex && a.block == b.block &&
                std::memcmp(ends, ends + 2, 2 * sizeof(Point3)) == 0)
        << how << ", move " << k;
  }
}

TEST(ThreadedConversion, GivesTheSameNotesAsOneThread) {
  // Every kind of block, lines cut into blocks among them; batches of the
  // streams' own size and far smaller ones, so that notes and places fill
  // batches of their own too.
  std::string text = mixedProgram(3 * BlockStream::kBatchBlocks + 7, false);
  for (int k = 0; k < 300; ++k) text += "N" + std::to_string(k) + " x1 X 2 G0 X1O0 T 5\r\n";
  Options o;
  o.colourByTool = 1;
  o.workers = o.finders = 0;
  Noted alone = convertNoting(text, o);
  EXPECT_EQ(alone.script, convert(text, o).script);
  EXPECT_GT(alone.notes.size(), size_t(RecordStream::kBatchNotes));
  EXPECT_EQ(alone.places.size(), alone.places.back().blockIndex + 1u);
  const struct {
    int blocks, records;
    Threads threads;
  } runs[] = {{0, 0, {3, 2}}, {0, 0, {1, 1}}, {3, 5, {3, 2}}, {64, 7, {2, 1}}, {1, 1, {0, 0}}};
  for (const auto& run : runs) {
    o.batchBlocks = run.blocks;
    o.batchRecords = run.records;
    o.workers = run.threads.workers;
    o.finders = run.threads.finders;
    expectSameNotes(convertNoting(text, o), alone,
                    std::to_string(run.blocks) + " blocks, " + std::to_string(run.records) + " records, " +
                        std::to_string(run.threads.workers) + " workers");
  }
}

TEST(ThreadedConversion, LongNumbersFillSeveralTextsOfABatch) {
  // The run of huge lengths is what the test above relies on to write
  // batches in pieces: its script must be much longer than the batches
  // would be with short numbers.
  Options o;
  o.workers = o.finders = 0;
  EXPECT_GT(convert(mixedProgram(4000, true), o).script.size(),
            size_t(2 * lsp::ScriptWriter::kBatchText));
}

TEST(RecordStream, EveryWriterGetsTheTextOfEveryRecordInTheirOrder) {
  // Short records and runs of the longest ones, so that batches end in
  // every place and some are written in pieces.
  std::vector<Record> records;
  for (int k = 0; k < 5 * RecordStream::kBatchRecords + 17; ++k) {
    double x = (k / 700) % 2 == 1 ? 1.7e308 : k * 0.25;
    switch (k % 4) {
      case 0: records.push_back({.kind = RecordKind::kChainPoint, .block = k, .at = {x, -x, 1}}); break;
      case 1: records.push_back({.kind = RecordKind::kArc, .block = k, .at = {x, x, x}, .endX = -x, .endY = x, .radius = x}); break;
      case 2: records.push_back({.kind = RecordKind::kToolLayer, .tool = k, .count = 2}); break;
      default: records.push_back({.kind = RecordKind::kChainClose}); break;
    }
  }
  std::string expected[2];
  std::vector<char> text(lsp::kRecordTextSize);
  const EditionRules* rules[2] = {&kSecondEdition, &kFirstEdition};
  for (int e = 0; e < 2; ++e)
    for (const Record& r : records)
      expected[e].append(text.data(), size_t(lsp::formatRecord(r, *rules[e], text.data())));
  const struct {
    int workers, slots;
  } rings[] = {{0, 4}, {1, 4}, {3, 4}, {6, RecordStream::kMaxSlots}};
  for (const auto& ring : rings) {
    int workers = ring.workers;
    MemorySink sinks[2];
    TextOutput second(sinks[0]), first(sinks[1]);
    lsp::ScriptWriter writers[2] = {{second, kSecondEdition}, {first, kFirstEdition}};
    auto stream = std::make_unique<RecordStream>();
    stream->workers = workers;
    stream->slots = ring.slots;
    for (auto& w : writers) stream->addWriter(w);
    stream->begin();
    for (const Record& r : records) stream->add(r);
    stream->finish();
    second.flush();
    first.flush();
    EXPECT_EQ(sinks[0].bytes, expected[0]) << workers << " workers";
    EXPECT_EQ(sinks[1].bytes, expected[1]) << workers << " workers";
  }
}

// A disk of `room` bytes: a store that does not fit fails, and so does
// every one after it.
class FillingSink : public ByteSink {
 public:
  explicit FillingSink(size_t room) : room_(room) {}
  bool write(const char* data, long size) override {
    full_ = full_ || bytes.size() + size_t(size) > room_;
    if (full_) return false;
    bytes.append(data, size_t(size));
    return true;
  }
  std::string bytes;

 private:
  size_t room_;
  bool full_ = false;
};

TEST(ThreadedConversion, AFailedStoreEndsTheRunAsOnOneThread) {
  std::string text = mixedProgram(20 * BlockStream::kBatchBlocks, false);
  Options o;
  o.workers = o.finders = 0;
  std::string whole = convert(text, o).script;
  for (Threads t : {Threads{0, 0}, Threads{3, 2}}) {
    o.workers = t.workers;
    o.finders = t.finders;
    FillingSink script(whole.size() / 2);
    MemorySink console;
    convert(text, o, script, console);  // returns: no thread is left waiting
    EXPECT_FALSE(script.bytes.empty());
    EXPECT_LT(script.bytes.size(), whole.size());
    EXPECT_EQ(script.bytes, whole.substr(0, script.bytes.size())) << t.workers << " workers";
  }
}

}  // namespace
}  // namespace trajecta::testing

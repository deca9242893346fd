/*
 * Makes and compares the cuts of two versions of a program. prepareCut goes first and settles the
 * one stock and cell size that both share; cutVersion then converts a version again to cut a
 * height field of that stock, and compareCuts reads the tools, totals and notes from the two
 * writers. Volumes and heights count as changed only where their printed text differs.
 */
#include "compare/cut_changes.h"

#include <algorithm>
#include <cstring>

#include "engine/converter.h"
#include "numbers/number_format.h"

namespace trajecta::compare {

namespace {

bool samePrinted(double a, double b, int decimals) {
  char x[kFixedTextSize], y[kFixedTextSize];
  int nx = formatFixed(a, decimals, x), ny = formatFixed(b, decimals, y);
  return nx == ny && std::memcmp(x, y, std::size_t(nx)) == 0;
}

// Whether a tool's figures differ as the report prints them.
bool toolDiffers(const cut::ToolCut& a, const cut::ToolCut& b) {
  return !sameVolume(a.removed, b.removed) || !sameHeight(a.lowestZ, b.lowestZ) || a.cut != b.cut;
}

// The first tool used by both surveys' that `tools` gives no diameter, or
// 0 with `found` false.
bool missingTool(const cut::ToolsUsed& used, const cut::ToolTable& tools, int& tool) {
  for (int k = 0; k < used.count; ++k) {
    if (tools.find(used.numbers[k]) == nullptr) {
      tool = used.numbers[k];
      return true;
    }
  }
  return false;
}

}  // namespace

// At 3 decimals after the division, 1234.1 and 1234.4 both print as 1.234 and are the same volume.
bool sameVolume(double a, double b) { return samePrinted(a / 1000, b / 1000, 3); }
bool sameHeight(double a, double b) { return samePrinted(a, b, 2); }

cut::Stock commonStock(const VersionCut& older, const VersionCut& newer, const cut::ToolTable& tools,
                       const cut::Stock* given) {
  if (given != nullptr) return *given;
  // A version that moves nothing has a stock about its start: only the
  // other's counts then.
  if (!older.survey.anyMove() && newer.survey.anyMove()) return cut::defaultStock(newer.survey, tools);
  // Also taken when neither version moves: the stock is then the older's.
  if (!newer.survey.anyMove()) return cut::defaultStock(older.survey, tools);
  cut::Stock a = cut::defaultStock(older.survey, tools), b = cut::defaultStock(newer.survey, tools);
  // The smallest box around both: X from 0 to 50 and from 10 to 80 give 0 to 80.
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::min(a.z0, b.z0),
          std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::max(a.z1, b.z1)};
}

bool prepareCut(const VersionCut& older, const VersionCut& newer, const cut::ToolTable& tools,
                const cut::Stock* given, double resolution, CutChanges& c) {
  const VersionCut* versions[] = {&older, &newer};
  for (const VersionCut* v : versions) {
    // Set before the checks, so that an early return leaves it telling which version failed. The
    // older is tried first and is the one named when both would fail.
    c.olderFailed = v == &older;
    if (v->survey.tools().tooMany) {
      c.failure = CutChanges::kTooManyTools;
      return false;
    }
    if (missingTool(v->survey.tools(), tools, c.tool)) {
      c.failure = CutChanges::kNoDiameter;
      return false;
    }
  }
  c.olderFailed = false;
  c.stock = commonStock(older, newer, tools, given);
  c.cell = resolution > 0 ? resolution : cut::defaultCell(c.stock);
  if (!cut::HeightField::fits(c.stock, c.cell, cut::kMaxCells)) {
    c.failure = CutChanges::kGridTooLarge;
    c.fittingCell = cut::fittingCell(c.stock);
    return false;
  }
  return true;
}

// compareVersions may run this for both versions at once, so `changes` is only read and the
// results go to `v`. The survey in `v` must be complete, as the writer is built from its tools.
void cutVersion(ProgramText& source, const Settings& settings, const CutChanges& changes, VersionCut& v) {
  v.field = std::make_unique<cut::HeightField>(changes.stock, changes.cell);
  v.writer = std::make_unique<cut::CutWriter>(*v.field, *settings.tools, v.survey.tools());
  ByteSource* bytes = source.fromStart();
  if (bytes == nullptr) {
    v.readFailed = true;
    return;
  }
  TextInput input(*bytes);
  Converter converter({
      .input = &input,
      .start = settings.start,
      .colourByTool = settings.colourByTool,
      .rules = settings.rules,
      .writers = {v.writer.get()},
      .findNotes = true,
      .findMoves = true,
      .findMovePlaces = true,
      .workers = settings.workers >= 0 ? settings.workers : RecordStream::workersFor(RecordStream::kMaxWorkers),
      .finders = settings.finders,
      .slots = RecordStream::kMaxSlots,
  });
  converter.run();
  // compareVersions holds this against the count of the earlier conversion and takes a difference
  // for a failed read.
  v.blocks = converter.blocksRead();
  v.readFailed = input.failed();
}

void compareCuts(const Alignment& a, VersionCut& older, VersionCut& newer, CutChanges& c) {
  const cut::ToolsUsed& o = older.survey.tools();
  const cut::ToolsUsed& n = newer.survey.tools();
  // Both lists rise by their numbers: merged as they go.
  int i = 0, j = 0;
  // With tools 1 and 3 in the older and 1 and 2 in the newer, the rounds take 1 from both, 2 from
  // the newer, then 3 from the older. A tool that only one version uses is listed whatever its
  // figures.
  while (i < o.count || j < n.count) {
    ToolChange t;
    bool takeOld = i < o.count && (j == n.count || o.numbers[i] <= n.numbers[j]);
    bool takeNew = j < n.count && (i == o.count || n.numbers[j] <= o.numbers[i]);
    if (takeOld) t.inOlder = true, t.older = older.writer->tool(i++), t.number = t.older.number;
    if (takeNew) t.inNewer = true, t.newer = newer.writer->tool(j++), t.number = t.newer.number;
    if (t.inOlder != t.inNewer || toolDiffers(t.older, t.newer)) c.tools.push_back(t);
  }
  c.totalBefore = older.writer->removed();
  c.totalAfter = newer.writer->removed();
  c.totalChanged = !sameVolume(c.totalBefore, c.totalAfter);
  compareCutNotes(a, older.writer->notes(), newer.writer->notes(), c.notes);
}

}  // namespace trajecta::compare

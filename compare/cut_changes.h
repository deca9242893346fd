// The cut of both versions with the same tools, in one stock and one grid,
// and what differs: each tool's volume removed and lowest Z, the volume
// removed in all, and the cut's notes gained or lost.
#pragma once

#include <memory>
#include <vector>

#include "compare/alignment.h"
#include "compare/note_changes.h"
#include "compare/version.h"
#include "cut/cut_writer.h"
#include "cut/height_field.h"
#include "cut/stock.h"
#include "cut/tool_table.h"

namespace trajecta::compare {

// One version's cut: the survey of its moves (from its conversion's
// pass), then the grid it cuts and the writer that cut it.
struct VersionCut {
  cut::MoveSurvey survey;
  std::unique_ptr<cut::HeightField> field;
  std::unique_ptr<cut::CutWriter> writer;
  bool readFailed = false;
  long long blocks = 0;
};

// One tool's cut in both versions, where their figures as the report
// prints them differ; `inOlder` or `inNewer` false where it is used in
// only one.
struct ToolChange {
  int number = 0;
  bool inOlder = false, inNewer = false;
  cut::ToolCut older, newer;
};

struct CutChanges {
  // Why no cut was made (a tool without a diameter, `tool`; too many
  // tools; a grid too large, one of `fittingCell` mm would do), and of
  // which version.
  enum Failure { kNone, kNoDiameter, kTooManyTools, kGridTooLarge };
  Failure failure = kNone;
  bool olderFailed = false;
  int tool = 0;
  double fittingCell = 0;
  // The stock both are cut from, and its cells.
  cut::Stock stock{};
  double cell = 0;
  std::vector<ToolChange> tools;  // in the order of their numbers
  bool totalChanged = false;
  double totalBefore = 0, totalAfter = 0;  // mm³
  NoteChanges notes;
  bool same() const {
    return tools.empty() && !totalChanged && notes.gainedCount == 0 && notes.lostCount == 0;
  }
};

// Whether two volumes (mm³) print the same, in cm³ to 0.001.
bool sameVolume(double a, double b);
// Whether two heights print the same, to 0.01 mm.
bool sameHeight(double a, double b);

// The stock both versions are cut from: `given`, or the box of both
// versions' default stocks (cut::defaultStock). The cell: `resolution`,
// or cut::defaultCell of that stock.
// REQUIRES: every tool the surveys found is in `tools`.
cut::Stock commonStock(const VersionCut& older, const VersionCut& newer, const cut::ToolTable& tools,
                       const cut::Stock* given);

// Checks that both surveys' tools are in `tools` and the grid fits, and
// sets changes' stock and cell; false with changes.failure set otherwise.
bool prepareCut(const VersionCut& older, const VersionCut& newer, const cut::ToolTable& tools,
                const cut::Stock* given, double resolution, CutChanges& changes);

// Cuts `source`, whose survey is made, from changes' stock in its cells.
void cutVersion(ProgramText& source, const Settings& settings, const CutChanges& changes, VersionCut& version);

// Compares the two cuts made, along `a` for the notes.
void compareCuts(const Alignment& a, VersionCut& older, VersionCut& newer, CutChanges& changes);

}  // namespace trajecta::compare

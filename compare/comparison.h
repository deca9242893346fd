// Two versions of a control program compared by what the reader reads and
// where it goes: the blocks aligned and their differences, the paths along
// the alignment, the drawing's figures, the reader's notes.
#pragma once

#include <memory>

#include "compare/alignment.h"
#include "compare/cut_changes.h"
#include "compare/figure_changes.h"
#include "compare/note_changes.h"
#include "compare/path.h"
#include "compare/version.h"

namespace trajecta::compare {

struct Comparison {
  Alignment alignment;
  Version older;
  Version newer;
  PathComparison path;
  FigureChanges figures;
  NoteChanges notes;
  // With tools: both versions' cuts and what differs (see cut.failure).
  std::unique_ptr<VersionCut> olderCut, newerCut;
  CutChanges cut;
  bool cutMade() const { return olderCut != nullptr && cut.failure == CutChanges::kNone; }
  // A version could not be read, from its start again or to its end.
  bool readFailed = false;

  // The differences of blocks: changed pairs, blocks removed and added
  // (a comment or an empty line alone is none).
  long long differences() const;
  // Whether the paths are the same: every position within kSamePosition,
  // the same layers with the same figures.
  bool samePath() const {
    return !path.parted && figures.layers.empty() && !figures.totalChanged && !figures.extentsChanged;
  }
  // Whether the two are the same: the same paths, and with tools the same
  // cuts.
  bool same() const { return samePath() && (!cutMade() || cut.same()); }
};

// Compares `older` with `newer`, both converted by `settings` (and cut,
// with its tools; a cut that cannot be made leaves cut.failure set). Each source is
// read several times, the two side by side and on two threads.
// REQUIRES: the sources read apart (two files opened, even for one name).
void compareVersions(ProgramText& older, ProgramText& newer, const Settings& settings, Comparison& comparison);

}  // namespace trajecta::compare

// The cut as a writer of the records: it follows the tool's moves
// (engine/moves.h) and cuts each from the stock's height field, tool by
// tool, and notes what the drawing cannot show. Two passes over a program:
// a MoveSurvey finds the tools used and the path's box, from which the
// stock may be made (defaultStock); then a CutWriter cuts.
#pragma once

#include "cut/height_field.h"
#include "cut/stock.h"
#include "cut/tool_table.h"
#include "engine/moves.h"
#include "engine/notes.h"
#include "engine/record_stream.h"
#include "platform/spool.h"

namespace trajecta::cut {

// The most tools one program's cut tells apart.
constexpr int kMaxTools = 1024;
// The most cells of a stock's grid.
constexpr long long kMaxCells = 16'000'000;

// The tools used by a program, in the order of their numbers, held in
// fixed room: `count` of them, or too many to hold.
struct ToolsUsed {
  int numbers[kMaxTools];
  int count = 0;
  bool tooMany = false;
  // The place of `number`, or -1. `hint` is a place to try first.
  int find(int number, int hint = -1) const;
  // Adds `number` where it is not there yet; gives its place, -1 when
  // there is no room.
  int add(int number);
};

// What a pass over the moves finds before the cut: the tools used, the
// box of the path in X and Y (arcs with their bulges), and the lowest
// point a tip reaches.
class MoveSurvey : public RecordWriter {
 public:
  void write(const RecordBatch& batch, BatchTurn& turn) override;

  const ToolsUsed& tools() const { return tools_; }
  bool anyMove() const { return any_; }
  double minX() const { return minX_; }
  double maxX() const { return maxX_; }
  double minY() const { return minY_; }
  double maxY() const { return maxY_; }
  double lowestZ() const { return lowestZ_; }

 private:
  void include(double x, double y);

  ToolsUsed tools_;
  int last_ = -1;
  bool any_ = false;
  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0, lowestZ_ = 0;
};

// The stock where none is given: the path's X and Y grown by the largest
// radius of the tools used, its top at Z 0, its bottom 1 mm below the
// lowest tip (Z -1 where nothing goes below 0). A side that would be
// shorter than 1 mm is widened to 1 mm about its middle, so that a grid
// has room.
// REQUIRES: every tool used is in `tools`.
Stock defaultStock(const MoveSurvey& survey, const ToolTable& tools);
// The cell where none is given: the longer side in 1,000 cells.
double defaultCell(const Stock& stock);
// The smallest cell, in steps of 0.01 mm, whose grid has at most
// kMaxCells cells.
double fittingCell(const Stock& stock);

// What one tool cut.
struct ToolCut {
  int number = 0;
  Tool tool;
  double removed = 0;  // mm³
  // The lowest its tip went, and the first block (its N) that took it
  // there; `cut` when it removed anything at all.
  double lowestZ = 0;
  long long lowestBlock = 0;
  bool moved = false;
  bool cut = false;
};

// Cuts every move from `field`, with the tools of `tools`, the tools used
// as `used` lists them. Its notes (engine/notes.h: kToolChangeCuts,
// kDwellCuts, kRapidCuts, kBelowStock) need every move's place
// (Converter::findMovePlaces).
// REQUIRES: every tool of the moves is in `used` and in `tools`; the
// objects given outlive it.
class CutWriter : public RecordWriter {
 public:
  CutWriter(HeightField& field, const ToolTable& tools, const ToolsUsed& used);
  void write(const RecordBatch& batch, BatchTurn& turn) override;

  // The tools, in the order of `used`.
  const ToolCut& tool(int k) const { return cuts_[k]; }
  int toolCount() const { return used_.count; }
  double removed() const;  // mm³, every tool's
  // The notes, in the order of their blocks.
  Spool<Note>& notes() { return notes_; }

 private:
  // The cut of one move.
  void cut(const Record& r);
  // The notes of the move just cut, at its block's place.
  void noteAt(const MovePlace& place);

  HeightField& field_;
  const ToolsUsed& used_;
  ToolCut cuts_[kMaxTools];
  int last_ = -1;
  // The move just cut, waiting for its place.
  bool waiting_ = false;
  int kinds_ = 0;
  double volume_ = 0;
  double below_ = 0;  // how far below the bottom it first goes, or 0
  int tool_ = 0;
  long long block_ = 0;
  int blockIndex_ = 0;
  bool belowNoted_[kMaxTools] = {};
  Spool<Note> notes_;
};

}  // namespace trajecta::cut

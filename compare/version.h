// One version converted for the comparison: the figures of its drawing,
// the reader's notes, and the reader's position after the blocks that the
// alignment kept (and after its last block).
#pragma once

#include <vector>

#include "compare/alignment.h"
#include "cut/stock.h"
#include "cut/tool_table.h"
#include "drawing/figures.h"
#include "engine/edition_rules.h"
#include "engine/note_list.h"
#include "engine/point.h"

namespace trajecta::compare {

// How both versions are converted.
struct Settings {
  const EditionRules* rules = &kSecondEdition;
  StartPoint start{};
  bool colourByTool = false;
  // Threads of each conversion; -1 leaves the machine's default.
  int workers = -1;
  int finders = -1;
  // With tools, both are cut too: in the stock given, or the box of both
  // versions' default stocks, in cells of `resolution` mm (0 for that
  // stock's default). Only lent.
  const cut::ToolTable* tools = nullptr;
  const cut::Stock* stock = nullptr;
  double resolution = 0;
};

struct Version {
  long long blocks = 0;
  drawing::Figures figures;
  NoteList notes;
  // The reader's position after each block kept by the alignment (their
  // indices in `keptIndices`, rising), and after the last block (the start
  // point when there is none).
  std::vector<long long> keptIndices;
  std::vector<Point3> kept;
  Point3 start;
  Point3 last;
  bool readFailed = false;
  // The position after block `index`, kept or the last.
  // REQUIRES: index is kept or the last block.
  const Point3& after(long long index) const;
};

// Converts `source` by `settings`, keeping the positions after the blocks
// of `kept` and after the last; `survey`, where given, follows the tool's
// moves in the same pass.
void convertVersion(ProgramText& source, const Settings& settings, const BlockList& kept, Version& version,
                    RecordWriter* survey = nullptr);

}  // namespace trajecta::compare

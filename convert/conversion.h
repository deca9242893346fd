// One control program converted into the outputs asked for. The drawing
// script and the figures come from a first pass over the program; the DXF,
// whose header and tables hold the figures, from a second pass over the
// same text, so that nothing waits in memory however long the program. The
// preview page, whose figures also come first, takes its top view from the
// second pass, its front and side views from a pass each, and then the
// program's text, read once more.
#pragma once

#include <memory>
#include <string_view>

#include "cut/cut_writer.h"
#include "cut/height_field.h"
#include "cut/stock.h"
#include "cut/tool_table.h"
#include "drawing/figures.h"
#include "engine/note_list.h"
#include "engine/edition_rules.h"
#include "engine/point.h"
#include "engine/record_stream.h"
#include "platform/program_text.h"
#include "platform/text_io.h"

namespace trajecta::convert {

// How a program is converted.
struct Settings {
  const EditionRules* rules = &kSecondEdition;
  StartPoint start{};
  bool colourByTool = false;
  // Threads of the conversion; -1 leaves the machine's default (tests set
  // them).
  int workers = -1;
  int finders = -1;
  // Where the converter's own messages go (those of the dialogue), and the
  // script's name they give; none for the command line, whose summary
  // names those blocks.
  ByteSink* console = nullptr;
  const char* scriptName = "";
  // Whether the reader's notes are looked for (for the summary and the
  // page), and with them the moves the drawing leaves out.
  bool notes = false;
  // With tools, the cut is made too: in the stock given, or the default
  // one (cut::defaultStock), in cells of `resolution` mm (0 for
  // cut::defaultCell). The tools and the stock are only lent.
  const cut::ToolTable* tools = nullptr;
  const cut::Stock* stock = nullptr;
  double resolution = 0;
};

// The outputs asked for, each written whole by the conversion (and then
// flushed by the caller); null for one not asked for.
struct Outputs {
  TextOutput* script = nullptr;  // the AutoLISP drawing script
  TextOutput* dxf = nullptr;     // the DXF drawing
  TextOutput* html = nullptr;    // the preview page
  TextOutput* stl = nullptr;     // the stock as the cut leaves it (with tools)
  const char* name = "";         // the program's name, as the page shows it
  // A writer that takes the records of the first pass beside the figures,
  // with the blocks' places (the drawing as a page's own script shows it);
  // none for the files.
  RecordWriter* drawing = nullptr;
};

// What the cut found, with tools.
struct CutResult {
  // Why no cut was made, and the outputs are not to be kept: a tool used
  // that the tools give no diameter (`tool`), more tools than the cut
  // tells apart, or a grid of more cells than it holds (one of
  // `fittingCell` mm would do).
  enum Failure { kNone, kNoDiameter, kTooManyTools, kGridTooLarge };
  Failure failure = kNone;
  int tool = 0;
  double fittingCell = 0;
  // The cut made: its stock and cells, what is left of the stock, and the
  // figures and notes of each tool.
  cut::Stock stock{};
  double cell = 0;
  cut::ToolsUsed used;
  std::unique_ptr<cut::HeightField> field;
  std::unique_ptr<cut::CutWriter> writer;
};

// What a conversion found.
struct Result {
  long long blocks = 0;
  drawing::Figures figures;
  // The reader's notes, when asked for, and the moves left out of the
  // drawing.
  NoteList notes;
  long long leftOutMoves = 0;
  // The program could not be read to its end (a read error), or read the
  // second time it gave other blocks than the first: its outputs are not
  // to be kept.
  bool readFailed = false;
  bool changed = false;
  CutResult cut;
};

// Converts the program of `text` by `settings` into `outputs`.
void convert(ProgramText& text, const Settings& settings, const Outputs& outputs, Result& result);

}  // namespace trajecta::convert

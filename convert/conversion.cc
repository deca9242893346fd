#include "convert/conversion.h"

#include <optional>

#include "cut/stl_writer.h"
#include "dxf/dxf_writer.h"
#include "engine/converter.h"
#include "html/html_writer.h"
#include "lsp/script_writer.h"

namespace trajecta::convert {

namespace {

// Whether a pass notes the tool's moves (engine/moves.h), and the places
// of all their blocks.
enum Moves { kNoMoves, kMoves, kMovesPlaced };

// One pass of the converter over the program, with `writers`, the notes
// looked for when `notes`; gives the records noted but the moves left out
// of the drawing and the tool's moves (which only some passes note), or -1
// when the program could not be read.
long long pass(ProgramText& text, const Settings& settings, RecordWriter* const* writers, int count,
               long long& blocks, ByteSink* console, bool notes, bool places = false,
               long long* leftOut = nullptr, Moves moves = kNoMoves) {
  ByteSource* source = text.fromStart();
  if (source == nullptr) return -1;
  TextInput input(*source);
  ConverterSetup setup{
      .input = &input,
      .start = settings.start,
      .colourByTool = settings.colourByTool,
      .rules = settings.rules,
      .console = console,
      .scriptName = settings.scriptName,
      // The tool's moves start where the reader's notes find each block.
      .findNotes = notes || moves != kNoMoves,
      .findPlaces = notes && places,
      .findMoves = moves != kNoMoves,
      .findMovePlaces = moves == kMovesPlaced,
      // The drawing's writers make more of each batch than a script's
      // text: more batches in flight, for more workers.
      .workers = settings.workers >= 0 ? settings.workers : RecordStream::workersFor(RecordStream::kMaxWorkers),
      .finders = settings.finders,
      .slots = RecordStream::kMaxSlots,
  };
  for (int k = 0; k < count; ++k) setup.writers[k] = writers[k];
  Converter converter(setup);
  converter.run();
  blocks = converter.blocksRead();
  if (leftOut != nullptr) *leftOut = converter.leftOutMoves();
  return input.failed() ? -1 : converter.recordsNoted() - converter.leftOutMoves() - converter.moveRecords();
}

// The cut of a program whose first pass `survey` followed: its stock, its
// grid and the pass that cuts it; false when it cannot be made (why in
// result.cut) or the program read again gives other blocks.
bool cutProgram(ProgramText& text, const Settings& settings, const cut::MoveSurvey& survey, long long noted,
                Result& result) {
  CutResult& c = result.cut;
  c.used = survey.tools();
  if (c.used.tooMany) {
    c.failure = CutResult::kTooManyTools;
    return false;
  }
  for (int k = 0; k < c.used.count; ++k) {
    if (settings.tools->find(c.used.numbers[k]) == nullptr) {
      c.failure = CutResult::kNoDiameter;
      c.tool = c.used.numbers[k];
      return false;
    }
  }
  c.stock = settings.stock != nullptr ? *settings.stock : cut::defaultStock(survey, *settings.tools);
  c.cell = settings.resolution > 0 ? settings.resolution : cut::defaultCell(c.stock);
  if (!cut::HeightField::fits(c.stock, c.cell, cut::kMaxCells)) {
    c.failure = CutResult::kGridTooLarge;
    c.fittingCell = cut::fittingCell(c.stock);
    return false;
  }
  c.field = std::make_unique<cut::HeightField>(c.stock, c.cell);
  c.writer = std::make_unique<cut::CutWriter>(*c.field, *settings.tools, c.used);
  RecordWriter* writers[] = {c.writer.get()};
  long long blocks = 0;
  long long again = pass(text, settings, writers, 1, blocks, nullptr, false, false, nullptr, kMovesPlaced);
  result.readFailed = again < 0;
  result.changed = !result.readFailed && (again != noted || blocks != result.blocks);
  return !result.readFailed && !result.changed;
}

}  // namespace

void convert(ProgramText& text, const Settings& settings, const Outputs& outputs, Result& result) {
  std::optional<lsp::ScriptWriter> script;
  // With tools, the first pass also surveys the tool's moves for the cut.
  std::optional<cut::MoveSurvey> survey;
  RecordWriter* first[RecordStream::kMaxWriters] = {&result.figures};
  int firstCount = 1;
  if (outputs.script != nullptr) first[firstCount++] = &script.emplace(*outputs.script, *settings.rules);
  if (settings.notes) first[firstCount++] = &result.notes;
  if (outputs.drawing != nullptr) first[firstCount++] = outputs.drawing;
  if (settings.tools != nullptr) first[firstCount++] = &survey.emplace();
  // The drawing's writer of a page's own script takes the blocks' places.
  long long noted = pass(text, settings, first, firstCount, result.blocks, settings.console, settings.notes,
                         outputs.drawing != nullptr, &result.leftOutMoves, survey ? kMoves : kNoMoves);
  if (noted < 0) {
    result.readFailed = true;
    return;
  }
  if (survey) {
    // The cut, and what it leaves of the stock, before the drawing's other
    // outputs: a tool without a diameter stops them all.
    if (!cutProgram(text, settings, *survey, noted, result)) return;
    if (outputs.stl != nullptr) cut::writeStl(*result.cut.field, *outputs.stl);
  }
  if (outputs.dxf == nullptr && outputs.html == nullptr) return;

  std::optional<dxf::DxfWriter> dxf;
  if (outputs.dxf != nullptr) dxf.emplace(*outputs.dxf).begin(result.figures);
  std::optional<html::HtmlWriter> page;
  if (outputs.html != nullptr) {
    html::PageInfo info;
    info.name = outputs.name;
    info.blocks = result.blocks;
    info.start = {settings.start.x, settings.start.y, settings.start.z};
    info.colourByTool = settings.colourByTool;
    info.cut = result.cut.field.get();
    info.cutWriter = result.cut.writer.get();
    page.emplace(*outputs.html).beginPage(info, result.figures, result.notes, result.leftOutMoves);
  }
  // The DXF and the page's top view in one pass, the page's other views in
  // a pass each; every pass must give the blocks of the first.
  int passes = page ? html::kViews : 1;
  for (int view = 0; view < passes && !result.readFailed && !result.changed; ++view) {
    RecordWriter* writers[2];
    int count = 0;
    if (view == 0 && dxf) writers[count++] = &*dxf;
    if (page) {
      page->beginView(html::View(view));
      writers[count++] = &*page;
    }
    long long blocks = 0;
    // The page draws the moves left out of the drawing, and marks the
    // tool where the reader stands after each block of the top view.
    long long again = pass(text, settings, writers, count, blocks, nullptr, page && settings.notes, view == 0);
    if (page) page->finishView(result.figures);
    result.readFailed = again < 0;
    result.changed = !result.readFailed && (again != noted || blocks != result.blocks);
  }
  if (dxf) dxf->finish();
  if (!page || result.readFailed || result.changed) return;
  ByteSource* source = text.fromStart();
  if (source == nullptr) {
    result.readFailed = true;
    return;
  }
  TextInput input(*source);
  long long blocks = page->writeProgramText(input);
  page->finishPage();
  result.readFailed = input.failed();
  result.changed = !result.readFailed && blocks != result.blocks;
}

}  // namespace trajecta::convert

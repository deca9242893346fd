/*
 * Prints the result of one conversion through the console, in a fixed order: blocks, layers,
 * totals, extents, omissions, cut, notes and files written. Small helpers format numbers into
 * local buffers and write them between the fixed texts. The cut's part appears only when the
 * result holds a cut writer, and its notes are merged with the reader's by block. A cut that could
 * not be made is reported separately, on the standard error.
 */
#include "convert/summary.h"

#include "convert/texts.h"
#include "drawing/reason_text.h"
#include "numbers/number_format.h"
#include "platform/console.h"

namespace trajecta::convert {

namespace {

// The most notes a program's summary shows.
constexpr long long kShownNotes = 20;

// The formatting is an argument of the write, so the buffer is filled before the write starts, and
// its result gives the length.
void writeFixed(double value) {
  char text[kFixedTextSize];
  console::write(text, formatFixed(value, 2, text));
}

void writeInteger(long long value) {
  char text[kIntegerTextSize];
  console::write(text, formatInteger(value, 0, text));
}

// "<lines>, дуг <arcs>, длина пути <length> мм"
void writeElements(const drawing::LayerFigures& figures) {
  writeInteger(figures.lines);
  console::write(texts::kArcs);
  writeInteger(figures.arcs);
  console::write(texts::kPathLength);
  writeFixed(figures.length);
  console::write(texts::kMillimetres);
}

void writeNote(const Note& note) {
  console::write(texts::kNote);
  writeInteger(note.line);
  if (note.numbered) {
    console::write(texts::kNoteBlock);
    writeInteger(note.block);
  }
  console::write(": ");
  console::write(note.text);
  console::write("\n");
}

// The stock, each tool's cut and the whole cut's.
void writeCut(const CutResult& cut) {
  const cut::Stock& s = cut.stock;
  // Only the first text is the stock's own; the Y and Z ones are shared with the extents of the
  // drawing.
  const char* starts[] = {texts::kStockX, texts::kExtentsY, texts::kExtentsZ};
  const double lows[] = {s.x0, s.y0, s.z0}, highs[] = {s.x1, s.y1, s.z1};
  for (int k = 0; k < 3; ++k) {
    console::write(starts[k]);
    writeFixed(lows[k]);
    console::write(texts::kExtentsTo);
    writeFixed(highs[k]);
  }
  console::write("\n");
  // The writer must exist here; writeSummary checks that before calling.
  const cut::CutWriter& writer = *cut.writer;
  char text[kFixedTextSize];
  for (int k = 0; k < writer.toolCount(); ++k) {
    const cut::ToolCut& tool = writer.tool(k);
    console::write(texts::kTool);
    writeInteger(tool.number);
    console::write(texts::kToolDiameter);
    writeFixed(tool.tool.diameter);
    console::write(texts::kToolCorner);
    writeFixed(tool.tool.cornerRadius);
    console::write(texts::kToolRemoved);
    // Volumes are kept in cubic millimetres and shown in cubic centimetres: 12500 becomes 12.5,
    // written with three decimals.
    console::write(text, formatFixed(tool.removed / 1000, 3, text));
    console::write(texts::kToolLowest);
    writeFixed(tool.lowestZ);
    // The block of the lowest point is named only for a tool that cut something.
    if (tool.cut) {
      console::write(texts::kToolLowestBlock);
      writeInteger(tool.lowestBlock);
    }
    console::write("\n");
  }
  console::write(texts::kRemovedTotal);
  console::write(text, formatFixed(writer.removed() / 1000, 3, text));
  console::write(texts::kCubicCentimetres);
}

}  // namespace

void writeCutFailed(const std::string& program, const CutResult& cut) {
  console::writeErrorName(program.c_str());
  // The number is written without a length, so this relies on the formatters ending the text with
  // a zero.
  char number[kFixedTextSize];
  switch (cut.failure) {
    case CutResult::kNoDiameter:
      console::writeError(texts::kNoToolDiameter);
      formatInteger(cut.tool, 0, number);
      console::writeError(number);
      console::writeError("\n");
      break;
    case CutResult::kTooManyTools: console::writeError(texts::kTooManyTools); break;
    case CutResult::kGridTooLarge:
      console::writeError(texts::kGridTooLarge);
      formatFixed(cut.fittingCell, 2, number);
      console::writeError(number);
      console::writeError("\n");
      break;
    case CutResult::kNone: break;
  }
}

void writeSummary(const std::string& program, Result& result, const std::vector<std::string>& written) {
  console::writeName(program.c_str());
  console::write(texts::kBlocksRead);
  writeInteger(result.blocks);
  console::write("\n");
  result.figures.forEachLayer([](const drawing::LayerFigures& layer) {
    char name[drawing::kLayerNameSize];
    console::write(texts::kLayer);
    console::write(name, drawing::layerName(layer.layer, name));
    console::write(texts::kLines);
    writeElements(layer);
  });
  console::write(texts::kTotal);
  writeElements(result.figures.total());
  const drawing::Extents& box = result.figures.extents();
  // Without any drawn element the box has no meaningful corners, so a line saying so replaces
  // them.
  if (box.any) {
    const char* starts[] = {texts::kExtentsX, texts::kExtentsY, texts::kExtentsZ};
    const double mins[] = {box.min.x, box.min.y, box.min.z}, maxes[] = {box.max.x, box.max.y, box.max.z};
    for (int k = 0; k < 3; ++k) {
      console::write(starts[k]);
      writeFixed(mins[k]);
      console::write(texts::kExtentsTo);
      writeFixed(maxes[k]);
    }
    console::write("\n");
  } else {
    console::write(texts::kNothingDrawn);
  }
  result.figures.forEachOmission([](const drawing::Omission& omission) {
    console::write(texts::kNotDrawn);
    writeInteger(omission.block);
    console::write(": ");
    console::write(drawing::reasonTextCp866(omission.reason));
    console::write("\n");
  });
  if (result.cut.writer != nullptr) writeCut(result.cut);
  // The notes, the reader's and the cut's by their blocks, the first
  // kShownNotes of them: the first of each list are enough.
  std::vector<Note> reader, cut;
  result.notes.forEach([&reader](const Note& note) {
    // Twenty from each list suffice even if all those shown come from one of them; the rest are
    // passed over, which keeps both vectors short.
    if (long(reader.size()) < kShownNotes) reader.push_back(note);
  });
  // The count covers all notes, not just those kept, so that the total below is right.
  long long count = result.notes.count();
  if (result.cut.writer != nullptr) {
    result.cut.writer->notes().forEach([&cut](const Note& note) {
      if (long(cut.size()) < kShownNotes) cut.push_back(note);
    });
    count += result.cut.writer->notes().size();
  }
  std::size_t r = 0, c = 0;
  for (long long shown = 0; shown < kShownNotes && (r < reader.size() || c < cut.size()); ++shown) {
    // A merge of two lists, each expected in block order; on a tie the reader's note goes first.
    // Reader blocks 3, 7 and cut blocks 3, 5 come out as reader 3, cut 3, cut 5, reader 7. Once
    // the reader's list is used up, the loop's condition guarantees that a cut note is left.
    bool fromCut = r == reader.size() || (c < cut.size() && cut[c].blockIndex < reader[r].blockIndex);
    writeNote(fromCut ? cut[c++] : reader[r++]);
  }
  // Exactly twenty notes have all been shown, so the total appears only from twenty-one on.
  if (count > kShownNotes) {
    console::write(texts::kNotesTotal);
    writeInteger(count);
    console::write("\n");
  }
  for (const std::string& name : written) {
    console::write(texts::kWritten);
    console::writeName(name.c_str());
    console::write("\n");
  }
}

}  // namespace trajecta::convert

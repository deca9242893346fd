#include "convert/summary.h"

#include "convert/texts.h"
#include "numbers/number_format.h"
#include "platform/console.h"

namespace trajecta::convert {

namespace {

// The most notes a program's summary shows.
constexpr long long kShownNotes = 20;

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

}  // namespace

const char* reasonText(drawing::Omitted reason) {
  switch (reason) {
    case drawing::Omitted::kFullCircle: return texts::kFullCircle;
    case drawing::Omitted::kArcInXz: return texts::kArcInXz;
    case drawing::Omitted::kArcInYz: return texts::kArcInYz;
    case drawing::Omitted::kArcCannotBeDrawn: return texts::kArcCannotBeDrawn;
    case drawing::Omitted::kOutOfRange: return texts::kOutOfRange;
  }
  return texts::kOutOfRange;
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
    console::write(reasonText(omission.reason));
  });
  // The reader's notes, the first kShownNotes of them.
  long long shown = 0;
  result.notes.forEach([&shown](const Note& note) {
    if (shown++ >= kShownNotes) return;
    console::write(texts::kNote);
    writeInteger(note.line);
    if (note.numbered) {
      console::write(texts::kNoteBlock);
      writeInteger(note.block);
    }
    console::write(": ");
    console::write(note.text);
    console::write("\n");
  });
  if (result.notes.count() > kShownNotes) {
    console::write(texts::kNotesTotal);
    writeInteger(result.notes.count());
    console::write("\n");
  }
  for (const std::string& name : written) {
    console::write(texts::kWritten);
    console::writeName(name.c_str());
    console::write("\n");
  }
}

}  // namespace trajecta::convert

#include "web/results.h"

#include "drawing/reason_text.h"
#include "numbers/number_format.h"
#include "platform/encoding.h"

namespace trajecta::web {

namespace {

void writePoint(const Point3& p, JsonText& json) {
  json.open('[').number(p.x).number(p.y).number(p.z).close(']');
}

// Lines, arcs and length, as the summary gives them for a layer and the
// whole path.
void writeElements(const drawing::LayerFigures& figures, JsonText& json) {
  char shown[kFixedTextSize];
  int size = formatFixed(figures.length, 2, shown);
  json.key("lines").integer(figures.lines).key("arcs").integer(figures.arcs);
  json.key("length").number(figures.length).key("lengthText").string(std::string_view(shown, std::size_t(size)));
}

void writeFigures(long long blocks, drawing::Figures& figures, JsonText& json) {
  json.key("figures").open('{').key("blocks").integer(blocks).key("layers").open('[');
  figures.forEachLayer([&json](const drawing::LayerFigures& layer) {
    char name[drawing::kLayerNameSize];
    int size = drawing::layerName(layer.layer, name);
    json.open('{').key("name").string(std::string_view(name, std::size_t(size)));
    writeElements(layer, json);
    json.close('}');
  });
  json.close(']').key("total").open('{');
  writeElements(figures.total(), json);
  json.close('}').key("extents");
  const drawing::Extents& box = figures.extents();
  if (box.any) {
    json.open('{').key("min");
    writePoint(box.min, json);
    json.key("max");
    writePoint(box.max, json);
    json.close('}');
  } else {
    json.null();
  }
  json.close('}');
}

// Each omission's reason by its index in "reasons": a large program has
// tens of thousands of omissions and five reasons.
void writeOmissions(drawing::Figures& figures, JsonText& json) {
  json.key("reasons").open('[');
  for (int reason = 0; reason <= int(drawing::Omitted::kOutOfRange); ++reason) {
    json.string(drawing::reasonText(drawing::Omitted(reason)));
  }
  json.close(']').key("omissions").open('[');
  figures.forEachOmission([&json](const drawing::Omission& o) {
    json.open('{').key("block").integer(o.blockIndex).key("n").integer(o.block);
    json.key("reason").integer(int(o.reason)).key("at");
    writePoint(o.at, json);
    json.close('}');
  });
  json.close(']');
}

void writeNote(const Note& note, std::string& text, JsonText& json) {
  json.open('{').key("block").integer(note.blockIndex).key("n");
  if (note.numbered) json.integer(note.block);
  else json.null();
  json.key("line").integer(note.line).key("column").integer(note.column).key("length").integer(note.length);
  text.clear();
  encoding::cp866ToUtf8(note.text, text);
  json.key("kind").string(noteKindId(note.kind)).key("text").string(text).close('}');
}

// The reader's notes kept and the cut's, by their blocks (the reader's
// first in a block): the cut's are few; then each line's count of the
// reader's left out.
void writeNotes(NoteList& notes, convert::CutResult& cut, JsonText& json) {
  std::vector<Note> cuts;
  if (cut.writer != nullptr) cut.writer->notes().forEach([&cuts](const Note& note) { cuts.push_back(note); });
  json.key("notes").open('[');
  std::string text;
  std::size_t next = 0;
  notes.forEach([&](const Note& note) {
    for (; next < cuts.size() && cuts[next].blockIndex < note.blockIndex; ++next) writeNote(cuts[next], text, json);
    writeNote(note, text, json);
  });
  for (; next < cuts.size(); ++next) writeNote(cuts[next], text, json);
  json.close(']').key("notesLeftOut").open('[');
  notes.forEachLeftOut([&json](const NoteList::LeftOut& l) {
    json.open('{').key("line").integer(l.line).key("count").integer(l.count).close('}');
  });
  json.close(']');
}

void writeCut(convert::CutResult& cut, JsonText& json) {
  json.key("cut");
  if (cut.writer == nullptr) {
    json.null();
    return;
  }
  const cut::Stock& s = cut.stock;
  json.open('{').key("stock").open('{').key("min");
  writePoint({s.x0, s.y0, s.z0}, json);
  json.key("max");
  writePoint({s.x1, s.y1, s.z1}, json);
  json.close('}').key("cell").number(cut.cell).key("nx").integer(cut.field->nx()).key("ny").integer(cut.field->ny());
  json.key("tools").open('[');
  const cut::CutWriter& writer = *cut.writer;
  for (int k = 0; k < writer.toolCount(); ++k) {
    const cut::ToolCut& tool = writer.tool(k);
    json.open('{').key("tool").integer(tool.number).key("diameter").number(tool.tool.diameter);
    json.key("cornerRadius").number(tool.tool.cornerRadius).key("removed").number(tool.removed);
    json.key("lowestZ").number(tool.lowestZ).key("lowestBlock");
    if (tool.cut) json.integer(tool.lowestBlock);
    else json.null();
    json.close('}');
  }
  json.close(']').key("removed").number(writer.removed()).close('}');
}

}  // namespace

void writeResults(std::string_view summary, long long blocks, drawing::Figures& figures, NoteList& notes,
                  convert::CutResult& cut, const std::vector<int>& layerIndexes, JsonText& json) {
  json.clear();
  // Room for the summary with its escapes and about what the lists take,
  // taken at once: each growth of a large module's memory is slow.
  json.reserve(2 * summary.size() + 4096);
  json.open('{').key("summary").string(summary);
  writeFigures(blocks, figures, json);
  writeOmissions(figures, json);
  writeNotes(notes, cut, json);
  writeCut(cut, json);
  json.key("layerIndexes").open('[');
  for (int index : layerIndexes) json.integer(index);
  json.close(']').close('}');
}

void writeErrors(std::string_view errors, JsonText& json) {
  json.clear();
  json.open('{').key("errors").string(errors).close('}');
}

}  // namespace trajecta::web

/*
 * Turns a conversion's figures, omissions, notes and cut, or the comparison of two programs, into
 * one JSON object. The three functions after the unnamed namespace each empty the text and write
 * its outer braces; the helpers add to it in calling order. Some helpers write a bare value after
 * a key the caller has given, others write their own keys, so a call must stand where its output
 * fits. What does not apply is written as null under its key, which keeps the shape the same for
 * the reader.
 */
#include "web/results.h"

#include "compare/report.h"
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
  // Writes bare members with no braces, so that a caller can put a name before them or use them
  // alone. The length goes out twice: as the full double, and as text with two decimals, whose end
  // is known from the returned size.
  char shown[kFixedTextSize];
  int size = formatFixed(figures.length, 2, shown);
  json.key("lines").integer(figures.lines).key("arcs").integer(figures.arcs);
  json.key("length").number(figures.length).key("lengthText").string(std::string_view(shown, std::size_t(size)));
}

// The order in which the layers are visited is part of the result, since `layerIndexes` refers to
// them by position in this array.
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
  // The corners are read only when the box holds something; otherwise the member is null.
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
  // The position in this array must equal the enum's value, as the omissions write
  // `int(o.reason)`. A reason added after kOutOfRange would be missing here and its omissions
  // would point past the end, so the bound has to move with the enum.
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
  // A block without an N gets null, which keeps it apart from a block numbered 0.
  if (note.numbered) json.integer(note.block);
  else json.null();
  json.key("line").integer(note.line).key("column").integer(note.column).key("length").integer(note.length);
  // One buffer serves a whole run of notes, so it is emptied before each conversion.
  text.clear();
  encoding::cp866ToUtf8(note.text, text);
  json.key("kind").string(noteKindId(note.kind)).key("text").string(text).close('}');
}

// The reader's notes kept and the cut's, by their blocks (the reader's
// first in a block): the cut's are few; then each line's count of the
// reader's left out.
void writeNotes(NoteList& notes, convert::CutResult& cut, JsonText& json) {
  std::vector<Note> cuts;
  // The cut's notes are copied out first because both lists are visited through callbacks and
  // cannot be stepped side by side. Without a writer the copy stays empty and the reader's notes
  // alone are written.
  if (cut.writer != nullptr) cut.writer->notes().forEach([&cuts](const Note& note) { cuts.push_back(note); });
  json.key("notes").open('[');
  std::string text;
  std::size_t next = 0;
  notes.forEach([&](const Note& note) {
    // A merge that relies on both lists being in block order. The strict `<` puts the reader's
    // note first within a block: with cut notes at blocks 3 and 5 and reader's notes at 3 and 4,
    // the output runs reader 3, cut 3, reader 4, cut 5.
    for (; next < cuts.size() && cuts[next].blockIndex < note.blockIndex; ++next) writeNote(cuts[next], text, json);
    writeNote(note, text, json);
  });
  // What remains are cut notes at or after the reader's last block, or all of them when the reader
  // has none.
  for (; next < cuts.size(); ++next) writeNote(cuts[next], text, json);
  json.close(']').key("notesLeftOut").open('[');
  notes.forEachLeftOut([&json](const NoteList::LeftOut& l) {
    json.open('{').key("line").integer(l.line).key("count").integer(l.count).close('}');
  });
  json.close(']');
}

void writeCut(convert::CutResult& cut, JsonText& json) {
  json.key("cut");
  // The writer decides whether there is a cut at all. Past this point `cut.field` is used without
  // a check, so it must be set whenever the writer is.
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
    // `lowestZ` is written either way; the null block tells the reader that this tool removed
    // nothing.
    if (tool.cut) json.integer(tool.lowestBlock);
    else json.null();
    json.close('}');
  }
  json.close(']').key("removed").number(writer.removed()).close('}');
}

// The cp866 texts of a writer made UTF-8, kept in a string.
class Utf8Text : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    // The text may arrive in pieces of any size: cp866 has one byte to a character, so no piece
    // can end inside one.
    encoding::cp866ToUtf8(std::string_view(data, std::size_t(size)), text_);
    return true;
  }
  bool writeName(const char* name, long size) override {
    // Names are added as they come, without conversion, so they must already be UTF-8.
    text_.append(name, std::size_t(size));
    return true;
  }
  std::string take() {
    std::string t;
    // The swap leaves the member empty, so one sink can serve many differences without the text of
    // one running into the next.
    t.swap(text_);
    return t;
  }

 private:
  std::string text_;
};

void writeBlock(const compare::BlockName& b, JsonText& json) {
  json.open('{').key("block").integer(b.index).key("n");
  if (b.numbered) json.integer(b.number);
  else json.null();
  json.key("line").integer(b.line).key("column").integer(b.column).close('}');
}

// Block `index` of a version, or null for -1.
void writeBlockOf(const compare::Alignment& a, long long index, bool older, JsonText& json) {
  // `older` picks the version whose blocks the index counts in; the same index with the wrong flag
  // would name another block.
  if (index < 0) json.null();
  else writeBlock(compare::nameOf(a, index, older), json);
}

void writeStep(const compare::Alignment& a, const compare::Step& s, JsonText& json) {
  json.open('{').key("older");
  writeBlockOf(a, s.oldIndex, true, json);
  json.key("newer");
  writeBlockOf(a, s.newIndex, false, json);
  json.key("offset");
  writePoint(s.offset, json);
  json.key("distance").number(s.distance).close('}');
}

void writeBeforeAfter(const char* key, bool changed, const drawing::LayerFigures& before,
                      const drawing::LayerFigures& after, JsonText& json) {
  json.key(key);
  // Unchanged figures still get their key, with null, and neither side is read.
  if (!changed) {
    json.null();
    return;
  }
  json.open('{').key("before").open('{');
  writeElements(before, json);
  json.close('}').key("after").open('{');
  writeElements(after, json);
  json.close('}').close('}');
}

void writeExtents(const drawing::Extents& box, JsonText& json) {
  if (!box.any) {
    json.null();
    return;
  }
  json.open('{').key("min");
  writePoint(box.min, json);
  json.key("max");
  writePoint(box.max, json);
  json.close('}');
}

void writeNoteChanges(const compare::NoteChanges& n, JsonText& json) {
  std::string text;
  json.open('{').key("gained").open('[');
  for (const Note& note : n.gained) writeNote(note, text, json);
  json.close(']').key("lost").open('[');
  for (const Note& note : n.lost) writeNote(note, text, json);
  // The counts are written apart from the lists, which may hold fewer notes than were found.
  json.close(']').key("gainedCount").integer(n.gainedCount).key("lostCount").integer(n.lostCount).close('}');
}

void writeToolCut(bool used, const cut::ToolCut& t, JsonText& json) {
  // Two nulls differ here: the whole value is null when this version does not use the tool, while
  // only `lowestBlock` is null when the tool is used but cuts nothing.
  if (!used) {
    json.null();
    return;
  }
  json.open('{').key("removed").number(t.removed).key("lowestZ").number(t.lowestZ).key("lowestBlock");
  if (t.cut) json.integer(t.lowestBlock);
  else json.null();
  json.close('}');
}

void writeCutChanges(const compare::Comparison& c, JsonText& json) {
  json.key("cut");
  // The rest of `c.cut` is read only when a cut was made.
  if (!c.cutMade()) {
    json.null();
    return;
  }
  const compare::CutChanges& k = c.cut;
  const cut::Stock& s = k.stock;
  json.open('{').key("stock").open('{').key("min");
  writePoint({s.x0, s.y0, s.z0}, json);
  json.key("max");
  writePoint({s.x1, s.y1, s.z1}, json);
  json.close('}').key("cell").number(k.cell).key("tools").open('[');
  for (const compare::ToolChange& t : k.tools) {
    json.open('{').key("tool").integer(t.number).key("older");
    writeToolCut(t.inOlder, t.older, json);
    json.key("newer");
    writeToolCut(t.inNewer, t.newer, json);
    json.close('}');
  }
  json.close(']').key("removed");
  // Null says that the total removed is the same in both versions, not that nothing was removed.
  if (k.totalChanged) json.open('{').key("before").number(k.totalBefore).key("after").number(k.totalAfter).close('}');
  else json.null();
  json.key("notes");
  writeNoteChanges(k.notes, json);
  json.close('}');
}

}  // namespace

void writeComparison(std::string_view report, const compare::Comparison& c, JsonText& json) {
  using compare::Step;
  json.clear();
  // The report goes in whole and the lines of its differences again below. A report of 10000 bytes
  // gets room for 24096.
  json.reserve(2 * report.size() + 4096);
  const compare::Alignment& a = c.alignment;
  json.open('{').key("report").string(report).key("same").boolean(c.same());
  json.key("blocks").open('[').integer(a.oldBlocks).integer(a.newBlocks).close(']');
  json.key("differences").open('[');
  Utf8Text text;
  compare::forEachDifference(a, [&](const compare::Difference& d) {
    // Indexed by the difference's kind, so the words must keep the order of that enum.
    static constexpr const char* kKinds[] = {"same", "changed", "removed", "added"};
    json.open('{').key("kind").string(kKinds[d.kind]).key("older");
    writeBlockOf(a, d.oldIndex, true, json);
    json.key("newer");
    writeBlockOf(a, d.newIndex, false, json);
    // Past the last block, the last.
    json.key("at");
    // `newAt` may equal the count of blocks when something is removed at the end. With 10 newer
    // blocks, 10 becomes index 9 and 4 stays 4; with no newer blocks there is nothing to point at.
    if (a.newBlocks > 0) writeBlockOf(a, d.newAt < a.newBlocks ? d.newAt : a.newBlocks - 1, false, json);
    else json.null();
    compare::writeDifference(text, a, d);
    // Kept in a named string because `shown` is a view into it and must not outlive it.
    std::string line = text.take();
    // Its line of the report, without the two spaces and the line feed.
    std::string_view shown(line);
    // The sizes are checked before each trim, as shortening a view past its end is undefined. "
    // abc\n" becomes "abc".
    if (shown.size() >= 2) shown.remove_prefix(2);
    if (!shown.empty() && shown.back() == '\n') shown.remove_suffix(1);
    json.key("text").string(shown).close('}');
  });
  json.close(']').key("differenceCount").integer(c.differences());

  const compare::PathComparison& p = c.path;
  json.key("path").open('{').key("parted").boolean(p.parted).key("partedAt");
  // `partedAt`, like `largest` below, is read only when the paths part.
  if (p.parted) writeStep(a, p.partedAt, json);
  else json.null();
  json.key("largest");
  if (p.parted) {
    json.open('{').key("distance").number(p.largest.distance).key("at");
    writeStep(a, p.largest, json);
    json.close('}');
  } else {
    json.null();
  }
  json.key("shifts").open('[');
  for (const compare::Shift& shift : p.shifts) {
    json.open('{').key("from");
    writeStep(a, shift.from, json);
    json.key("to");
    // A shift that lasts to the end has no closing step, so `shift.to` is left unread.
    if (shift.toEnd) json.null();
    else writeStep(a, shift.to, json);
    json.key("offset");
    writePoint(shift.offset, json);
    json.close('}');
  }
  json.close(']').key("meetings").open('[');
  for (const Step& m : p.meetings) writeStep(a, m, json);
  json.close(']').close('}');

  const compare::FigureChanges& f = c.figures;
  json.key("figures").open('{').key("layers").open('[');
  for (const compare::LayerChange& change : f.layers) {
    using compare::LayerChange;
    // The name comes from a side that has the layer: the older one for a layer that goes, the
    // newer one otherwise.
    const drawing::LayerFigures& layer = change.kind == LayerChange::kGoes ? change.before : change.after;
    char name[drawing::kLayerNameSize];
    int size = drawing::layerName(layer.layer, name);
    // Indexed by `change.kind`, so the order must match the enum. A layer that appears has null
    // before, one that goes has null after.
    static constexpr const char* kKinds[] = {"appears", "goes", "changed"};
    json.open('{').key("name").string(std::string_view(name, std::size_t(size)));
    json.key("kind").string(kKinds[change.kind]).key("before");
    if (change.kind == LayerChange::kAppears) {
      json.null();
    } else {
      json.open('{');
      writeElements(change.before, json);
      json.close('}');
    }
    json.key("after");
    if (change.kind == LayerChange::kGoes) {
      json.null();
    } else {
      json.open('{');
      writeElements(change.after, json);
      json.close('}');
    }
    json.close('}');
  }
  json.close(']');
  writeBeforeAfter("total", f.totalChanged, f.totalBefore, f.totalAfter, json);
  json.key("extents");
  // Null for the whole member means the extents are equal; null for one side inside it means that
  // version has no extents.
  if (f.extentsChanged) {
    json.open('{').key("before");
    writeExtents(f.extentsBefore, json);
    json.key("after");
    writeExtents(f.extentsAfter, json);
    json.close('}');
  } else {
    json.null();
  }
  json.close('}').key("notes");
  writeNoteChanges(c.notes, json);
  writeCutChanges(c, json);
  json.close('}');
}

void writeResults(std::string_view summary, long long blocks, drawing::Figures& figures, NoteList& notes,
                  convert::CutResult& cut, const std::vector<int>& layerIndexes, JsonText& json) {
  json.clear();
  // Room for the summary with its escapes and about what the lists take,
  // taken at once: each growth of a large module's memory is slow.
  json.reserve(2 * summary.size() + 4096);
  // The object opened here stays open across the four helpers, each of which adds its own members,
  // and is closed after the layer indexes.
  json.open('{').key("summary").string(summary);
  writeFigures(blocks, figures, json);
  writeOmissions(figures, json);
  writeNotes(notes, cut, json);
  writeCut(cut, json);
  json.key("layerIndexes").open('[');
  // Each entry is a position in the `layers` array that writeFigures wrote, so the caller must
  // number the layers in the order they are visited there.
  for (int index : layerIndexes) json.integer(index);
  json.close(']').close('}');
}

void writeErrors(std::string_view errors, JsonText& json) {
  json.clear();
  // The first member tells the three kinds of result apart: `summary`, `report` or `errors`.
  json.open('{').key("errors").string(errors).close('}');
}

}  // namespace trajecta::web

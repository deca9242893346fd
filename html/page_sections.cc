#include "html/page_sections.h"

#include <cstring>

#include "drawing/reason_text.h"
#include "html/cut_view.h"
#include "html/escape.h"
#include "html/page_text.h"
#include "html/page_texts.h"
#include "html/svg_writer.h"

namespace trajecta::html {

namespace {

// The most layers the printed sheet lists in one column.
constexpr long long kPrintedLayers = 24;
// The most blocks not drawn that the printed sheet lists.
constexpr long long kPrintedOmissions = 30;

// A piece of the page, made in a room of its own and written out whole.
class Piece : public PageText {
 public:
  Piece() : PageText(room_) {}
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;
  void writeTo(TextOutput& out) { out.write(room_, size()); }

 private:
  char room_[kElementTextSize];
};

// Opens the section `id` of the column with its heading; `many` marks one
// that the printed sheet shortens.
void openSection(PageText& t, const char* id, const char* heading, bool many) {
  t.put("<section id=\"").text(id);
  if (many) t.put("\" class=\"many");
  t.put("\"><h2>").text(heading).put("</h2>");
}

// A row of the figures: its heading, then its cell `id`, open.
void openRow(PageText& t, const char* heading, const char* id) {
  t.put("<tr><th>").text(heading).put("</th><td id=\"").text(id).put("\">");
}
void closeRow(PageText& t) { t.put("</td></tr>\n"); }

// The legend's cells of a layer's figures, and the row's end.
void countCells(PageText& t, long long lines, long long arcs, double length) {
  t.put("</td><td class=\"n\">").integer(lines).put("</td><td class=\"n\">").integer(arcs);
  t.put("</td><td class=\"n\">").fixed(length, 2).put("</td></tr>\n");
}

// A row of the legend for marks that are hidden and shown as a layer is:
// its check box for the class `mark`, its swatch and its count.
void markRow(PageText& t, const char* mark, const char* swatch, const char* heading, long long count) {
  t.put("<tr><td><input type=\"checkbox\" checked data-l=\"").text(mark).put("\" aria-label=\"").text(heading);
  t.put("\"></td><td colspan=\"4\"><span class=\"sw ").text(swatch).put("\"></span>").text(heading).put(": ");
  t.integer(count).put("</td></tr>\n");
}

// A section with nothing in it, and its end.
void closeEmpty(PageText& t) { t.put("<p>").put(texts::kNotDrawnNone).put("</p></section>\n"); }

}  // namespace

void writeBar(const PageInfo& info, const Scale& scale, TextOutput& out) {
  out.write("<header id=\"bar\"><h1>");
  writeName(info.name, out);
  long long steps = info.blocks < kDetailedBlocks ? info.blocks : kDetailedBlocks;
  Piece t;
  t.put("</h1><button id=\"fit\" type=\"button\">").put(texts::kFit).put("</button><label>").put(texts::kSteps);
  t.put(" <input id=\"step\" type=\"range\" min=\"0\" max=\"").integer(steps).put("\" value=\"").integer(steps);
  t.put("\"></label><output id=\"at\">").integer(steps).put(" / ").integer(steps);
  t.put("</output><span id=\"scale\"><span class=\"screen\">").put(texts::kPrintScale);
  t.put("</span><span class=\"print\">").put(texts::kScale).put("</span> ");
  t.shortest(scale.paper).put(':').shortest(scale.drawing);
  t.put("</span><span id=\"status\">").put(texts::kHelpLine).put("</span></header>\n<aside id=\"info\">\n");
  if (info.blocks > kDetailedBlocks) {
    t.put("<p id=\"given-up\">").put(texts::kDetailNote1).integer(kDetailedBlocks).put(texts::kDetailNote2);
    t.integer(kDetailedBlocks).put(texts::kDetailNote3).integer(kDetailedBlocks).put(texts::kDetailNote4);
    t.put("</p>\n");
  }
  t.writeTo(out);
}

void writeFigures(const PageInfo& info, drawing::Figures& figures, TextOutput& out) {
  const drawing::LayerFigures& total = figures.total();
  Piece t;
  openSection(t, "figures", texts::kFigures, false);
  t.put("<table>\n");
  openRow(t, texts::kProgram, "name");
  t.writeTo(out);
  writeName(info.name, out);
  Piece rows;
  closeRow(rows);
  openRow(rows, texts::kBlocksRead, "blocks");
  rows.integer(info.blocks);
  closeRow(rows);
  openRow(rows, texts::kElements, "elements");
  rows.put(texts::kLines).integer(total.lines).put(texts::kArcs).integer(total.arcs);
  closeRow(rows);
  openRow(rows, texts::kPathLength, "length");
  rows.fixed(total.length, 2).put(texts::kMillimetres);
  closeRow(rows);
  rows.writeTo(out);
  Piece extents;
  openRow(extents, texts::kExtents, "extents");
  const drawing::Extents& box = figures.extents();
  if (box.any) {
    const char* starts[] = {texts::kExtentsX, texts::kExtentsY, texts::kExtentsZ};
    const double mins[] = {box.min.x, box.min.y, box.min.z}, maxes[] = {box.max.x, box.max.y, box.max.z};
    for (int k = 0; k < 3; ++k) {
      if (k > 0) extents.put("<br>");
      extents.text(starts[k]).fixed(mins[k], 2).put(texts::kExtentsTo).fixed(maxes[k], 2);
    }
  } else {
    extents.put(texts::kNothingDrawn);
  }
  closeRow(extents);
  extents.writeTo(out);
  Piece rest;
  openRow(rest, texts::kNotDrawnHead, "not-drawn");
  rest.put(texts::kNotDrawnCount).integer(figures.omissionCount());
  closeRow(rest);
  openRow(rest, texts::kStartPoint, "start");
  rest.put('X').fixed(info.start.x, 2).put(" Y").fixed(info.start.y, 2).put(" Z").fixed(info.start.z, 2);
  closeRow(rest);
  openRow(rest, texts::kColourByTool, "colours");
  rest.text(info.colourByTool ? texts::kYes : texts::kNo);
  closeRow(rest);
  rest.writeTo(out);
  if (info.cutWriter != nullptr && info.cut != nullptr) writeCutFigures(*info.cutWriter, info.cut->stock(), out);
  out.write("</table></section>\n");
}

void writeLegend(drawing::Figures& figures, long long leftOut, TextOutput& out) {
  // A long legend is printed in two columns of small type.
  Piece head;
  openSection(head, "legend", texts::kLayers, figures.layerCount() > kPrintedLayers);
  head.put("<table id=\"layers\">\n<thead><tr><th></th><th>").put(texts::kLayerHead).put("</th><th>");
  head.put(texts::kLinesHead).put("</th><th>").put(texts::kArcsHead).put("</th><th>").put(texts::kLengthHead);
  head.put("</th></tr></thead>\n<tbody>\n");
  head.writeTo(out);
  figures.forEachLayer([&out](const drawing::LayerFigures& layer) {
    char name[drawing::kLayerNameSize];
    long size = drawing::layerName(layer.layer, name);
    // A tool's layer has the tool's colour; "1" and "0" are white.
    int colour = layer.layer.tool >= 1 ? layer.layer.tool : drawing::kWhite;
    Piece row;
    row.put("<tr><td><input type=\"checkbox\" checked data-l=\"L").put(name, size).put("\" aria-label=\"");
    row.put(texts::kShowLayer).put(name, size).put("\"></td><td><span class=\"sw c").integer(colour);
    row.put("\"></span>").put(name, size);
    countCells(row, layer.lines, layer.arcs, layer.length);
    row.writeTo(out);
  });
  const drawing::LayerFigures& total = figures.total();
  Piece foot;
  foot.put("</tbody>\n<tfoot><tr><td></td><td>").put(texts::kTotal);
  countCells(foot, total.lines, total.arcs, total.length);
  // The marks of the blocks not drawn, which a long list of them would
  // spread over the whole drawing, are hidden and shown as a layer is;
  // the moves left out of the drawing, dashed, alike.
  if (figures.omissionCount() > 0) markRow(foot, "o", "dot", texts::kNotDrawnHead, figures.omissionCount());
  if (leftOut > 0) markRow(foot, "lo", "lo", texts::kLeftOutHead, leftOut);
  foot.put("</tfoot>\n</table><p class=\"marks\">").put(texts::kMarks).put("<span class=\"screen\">");
  foot.put(texts::kMarksTool).put("</span></p></section>\n");
  foot.writeTo(out);
}

void writeOmissions(drawing::Figures& figures, TextOutput& out) {
  // A long list stays off the printed sheet; its count is in the figures.
  Piece head;
  openSection(head, "omitted", texts::kNotDrawnHead, figures.omissionCount() > kPrintedOmissions);
  if (figures.omissionCount() == 0) {
    closeEmpty(head);
    head.writeTo(out);
    return;
  }
  head.put("<ul>\n");
  head.writeTo(out);
  figures.forEachOmission([&out](const drawing::Omission& o) {
    Piece item;
    item.put("<li data-b=\"").integer(o.blockIndex).put("\">N").integer(o.block).put(": ");
    item.text(drawing::reasonText(o.reason)).put("</li>\n");
    item.writeTo(out);
  });
  out.write("</ul></section>\n");
}

void writeNotes(const PageInfo& info, NoteList& notes, TextOutput& out) {
  // The list stays off the printed sheet, which has room for the drawing.
  Piece head;
  openSection(head, "notes", texts::kNotesHead, false);
  // The cut's notes after the reader's.
  Spool<Note>* cutNotes = info.cutWriter != nullptr ? &info.cutWriter->notes() : nullptr;
  if (notes.count() == 0 && (cutNotes == nullptr || cutNotes->size() == 0)) {
    closeEmpty(head);
    head.writeTo(out);
    return;
  }
  head.put("<ul>\n");
  head.writeTo(out);
  auto item = [&out](const Note& n) {
    static_assert(kEscapedPerByte * kNoteTextSize + 256 < kElementTextSize, "room for a note's item");
    Piece t;
    t.put("<li data-b=\"").integer(n.blockIndex).put("\" data-o=\"").integer(n.offset).put("\" data-n=\"");
    t.integer(n.length).put("\">").put(texts::kNoteLine).integer(n.line);
    if (n.numbered) t.put(texts::kNoteBlock).integer(n.block);
    t.put(": ");
    t.grow(escapeProgramText(n.text, long(std::strlen(n.text)), t.end()));
    t.put("</li>\n");
    t.writeTo(out);
  };
  notes.forEach(item);
  if (cutNotes != nullptr) cutNotes->forEach(item);
  out.write("</ul></section>\n");
}

}  // namespace trajecta::html

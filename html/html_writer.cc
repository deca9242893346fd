#include "html/html_writer.h"

#include <cstring>

#include "html/aci_colour.h"
#include "html/cut_view.h"
#include "html/escape.h"
#include "html/page_assets.h"
#include "html/page_sections.h"
#include "html/page_text.h"
#include "html/page_texts.h"
#include "html/sheet_layout.h"
#include "html/svg_writer.h"
#include "numbers/number_format.h"

namespace trajecta::html {

namespace {

using drawing::ViewBox;

// About how many arrows a drawing has.
constexpr long long kArrows = 2000;

const char* const kViewIds[kViews] = {"top", "front", "side"};

}  // namespace

void HtmlWriter::putFixed(double value, int decimals) {
  char text[kFixedTextSize];
  put(text, formatFixed(value, decimals, text));
}

void HtmlWriter::putInteger(long long value) {
  char text[kIntegerTextSize];
  put(text, formatInteger(value, 0, text));
}

void HtmlWriter::beginPage(const PageInfo& info, drawing::Figures& figures, NoteList& notes, long long leftOut) {
  info_ = info;
  leftOut_ = leftOut;
  // The views' boxes: what is drawn, the start point and where the blocks
  // not drawn came, with a margin.
  drawing::Extents all = figures.extents();
  drawing::include(all, info.start);
  figures.forEachOmission([&all](const drawing::Omission& o) { drawing::include(all, o.at); });
  for (int v = 0; v < kViews; ++v) boxes_[v] = drawing::boxOf(View(v), all);
  Sheet sheet = layOutSheet(boxes_);
  printLayout_ = sheet.layout;
  printScale_ = sheet.paperPerDrawing();
  // An arrow on an element of every so many blocks, some two thousand in
  // all; not on an element that a view shows as hardly more than a point,
  // whose direction would be its rounding's.
  arrows_.everyBlocks = info.blocks / kArrows + 1;
  arrows_.from = 0.2 * kPrintArrow / printScale_;

  put("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
  writeName(info.name, out_);
  put(texts::kTitleSuffix);
  put("</title>\n");
  writeStyle();
  put("</head>\n<body>\n");
  writeBar(info, sheet.scale, out_);
  writeFigures(info_, figures, out_);
  writeLegend(figures, leftOut_, out_);
  writeOmissions(figures, out_);
  writeNotes(info_, notes, out_);
  // The views, with what the page's script takes from the writer: the
  // start point and the scale bar's rule.
  char room[kElementTextSize];
  PageText t(room);
  t.put("</aside>\n<main id=\"views\"");
  if (info_.cut != nullptr) t.put(" class=\"cut\"");
  t.put(" data-start=\"").number(info.start.x, 2).put(' ').number(info.start.y, 2).put(' ').number(info.start.z, 2);
  t.put("\" data-bar=\"").integer(kBarParts);
  for (double step : kBarSteps) t.put(' ').number(step, 3);
  t.put("\">\n");
  put(room, t.size());
}

void HtmlWriter::writeStyle() {
  put("<style>\n");
  put(kStyle, kStyleSize);
  // The colours of the AutoCAD colour index that the tools use, and 7.
  for (int colour = 1; colour <= 99; ++colour) {
    char rgb[8];
    unsigned value = aciColour(colour);
    static constexpr char kHex[] = "0123456789abcdef";
    rgb[0] = '#';
    for (int k = 0; k < 6; ++k) rgb[1 + k] = kHex[(value >> (20 - 4 * k)) & 0xf];
    put(".c");
    putInteger(colour);
    put("{stroke:");
    put(rgb, 7);
    put(";color:");
    put(rgb, 7);
    put("}\n");
  }
  // On paper each view is the size its scale gives, in the layout that
  // gives the largest.
  put("@media print{.c7{stroke:#000;color:#000}\n#views{grid-template-areas:");
  const char* areas = sheetAreas(printLayout_);
  put(areas, long(std::strlen(areas)));
  put("}\n");
  for (int v = 0; v < kViews; ++v) {
    put("#");
    put(kViewIds[v], long(std::strlen(kViewIds[v])));
    put(" svg{width:");
    putFixed(boxes_[v].width * printScale_, 2);
    put("mm;height:");
    putFixed(boxes_[v].height * printScale_, 2);
    put("mm}\n");
  }
  put("}\n");
  if (info_.cut != nullptr) put(kCutViewStyle);
  put("</style>\n<style id=\"hidden\"></style>\n");
}

void HtmlWriter::beginView(View view) {
  static const char* const kCaptions[kViews] = {texts::kTopView, texts::kFrontView, texts::kSideView};
  view_ = view;
  restartPen();
  int v = int(view);
  const ViewBox& box = boxes_[v];
  const char* id = kViewIds[v];
  char room[kElementTextSize];
  PageText t(room);
  t.put("<figure id=\"").put(id, long(std::strlen(id))).put("\"><figcaption>");
  t.put(kCaptions[v], long(std::strlen(kCaptions[v]))).put("</figcaption>\n<svg viewBox=\"");
  // The drawing is turned over, the vertical axis up: the box's top edge
  // is -(y + height).
  t.number(box.x, 2).put(' ').number(-(box.y + box.height), 2).put(' ');
  t.number(box.width, 2).put(' ').number(box.height, 2).put("\" role=\"img\" aria-label=\"");
  t.put(kCaptions[v], long(std::strlen(kCaptions[v]))).put("\">\n");
  // The arrow at an element's end, in the element's colour.
  double arrow = kPrintArrow / printScale_;
  t.put("<defs><marker id=\"arrow-").put(id, long(std::strlen(id))).put("\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" ");
  t.put("markerUnits=\"userSpaceOnUse\" markerWidth=\"").number(arrow, 3).put("\" markerHeight=\"");
  t.number(arrow, 3).put("\" orient=\"auto\"><path d=\"M0 1L10 5L0 9z\"/></marker></defs>\n");
  // The cut's view shows the top view's drawing again, by its id.
  if (view == View::kTop && info_.cut != nullptr) t.put("<g class=\"dr\" id=\"").put(kTopDrawingId).put("\"");
  else t.put("<g class=\"dr\"");
  t.put(" transform=\"scale(1,-1)\">\n");
  put(room, t.size());
}

void HtmlWriter::write(const RecordBatch& batch, BatchTurn& turn) {
  long size;
  char* room = rooms_.roomFor(batch, size);
  SvgBatch text(view_, arrows_, room, size, out_, turn);
  drawing::Pen pen = startOf(batch);
  drawing::Element element;
  drawing::Omission omission;
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    if (r.kind == RecordKind::kLeftOut) {
      text.leftOut(r);
    } else if (drawing::draw(pen, r, element, omission) == drawing::Drawn::kElement) {
      text.add(element, r);
    }
  }
  if (view_ == View::kTop) text.places(batch.places, batch.placeCount);
  text.finish();
}

void HtmlWriter::finishView(drawing::Figures& figures) {
  View view = view_;
  writeViewMarks(view, boxes_[int(view)], printScale_, info_.start, figures, out_);
  if (view == View::kSide) {
    if (info_.cut != nullptr) writeCutView(*info_.cut, cutViewBox(info_.cut->stock(), boxes_[0]), out_);
    put("</main>\n");
  }
}

long long HtmlWriter::writeProgramText(TextInput& in) {
  put("<section id=\"prog\"><h2>");
  put(texts::kProgramText);
  if (info_.blocks > kDetailedBlocks) {
    put(" <small>");
    put(texts::kTextCut1);
    putInteger(kDetailedBlocks);
    put(texts::kTextCut2);
    putInteger(info_.blocks);
    put("</small>");
  }
  // The line break after <pre> is not the text's: the browser drops it.
  put("</h2><div id=\"scroll\"><div id=\"hl\"></div><div id=\"cur\"></div><pre id=\"text\">\n");
  char line[TextInput::kMaxLine + 1];
  char text[kEscapedPerByte * TextInput::kMaxLine + 1];
  long long blocks = 0;
  while (in.readLine(line)) {
    if (blocks++ >= kDetailedBlocks) continue;
    long size = in.lineSize();
    long n = escapeProgramText(line, size, text);
    // Each block on a line of its own, also a piece of a longer line.
    if (size == 0 || line[size - 1] != '\n') text[n++] = '\n';
    put(text, n);
  }
  put("</pre></div></section>\n");
  return blocks;
}

void HtmlWriter::finishPage() {
  put("<script>\n");
  put(kScript, kScriptSize);
  put("</script>\n</body>\n</html>\n");
}

}  // namespace trajecta::html

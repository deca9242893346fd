#include "html/html_writer.h"

#include <cmath>
#include <cstring>

#include "html/aci_colour.h"
#include "html/cut_view.h"
#include "html/escape.h"
#include "html/page_assets.h"
#include "html/page_texts.h"
#include "html/sheet_layout.h"
#include "numbers/number_format.h"

namespace trajecta::html {

namespace {

using drawing::Element;
using drawing::project;
using drawing::Travel;
using drawing::ViewBox;
using drawing::ViewPoint;

// About how many arrows a drawing has.
constexpr long long kArrows = 2000;
// The most layers the printed sheet lists in one column.
constexpr long long kPrintedLayers = 24;
// The most blocks not drawn that the printed sheet lists.
constexpr long long kPrintedOmissions = 30;

// A merged path of later blocks is ended after this many elements, so that
// no path's text grows without end.
constexpr int kMergedPerPath = 500;

// Page text put together in place.
class Text {
 public:
  explicit Text(char* text) : text_(text) {}

  template <std::size_t N>
  Text& put(const char (&s)[N]) {
    return put(s, long(N - 1));
  }
  Text& put(const char* s, long size) {
    std::memcpy(text_ + size_, s, std::size_t(size));
    size_ += size;
    return *this;
  }
  Text& put(char c) {
    text_[size_++] = c;
    return *this;
  }
  // `value` as the script writes it, with `decimals`, without the zeros
  // at its end: the coordinates of the SVG.
  Text& number(double value, int decimals) {
    int n = formatFixed(value, decimals, text_ + size_);
    if (std::memchr(text_ + size_, '.', std::size_t(n)) != nullptr) {
      while (text_[size_ + n - 1] == '0') --n;
      if (text_[size_ + n - 1] == '.') --n;
    }
    size_ += n;
    return *this;
  }
  // Two numbers of a path, parted as SVG allows: a minus sign parts them
  // by itself.
  Text& pair(double h, double v, int decimals = 2) {
    number(h, decimals);
    if (!std::signbit(roundedFixed(v, decimals))) put(' ');
    return number(v, decimals);
  }
  // `value` with `decimals`, its zeros kept: the figures as the summary
  // shows them.
  Text& fixed(double value, int decimals) {
    size_ += formatFixed(value, decimals, text_ + size_);
    return *this;
  }
  Text& integer(long long value) {
    size_ += formatInteger(value, 0, text_ + size_);
    return *this;
  }
  long size() const { return size_; }
  char* end() { return text_ + size_; }
  void grow(long size) { size_ += size; }

 private:
  char* text_;
  long size_ = 0;
};

// What draws `e` in `view` from where it begins to `end`: an L, or in the
// top view an arc's A.
void drawOf(View view, const Element& e, const Travel& t, const ViewPoint& end, Text& text) {
  if (e.kind == Element::Kind::kLine || view != View::kTop) {
    text.put('L').pair(end.h, end.v, end.decimals);
    return;
  }
  // The small arc: the CAD's is the shorter one, half a circle at most.
  text.put('A').number(e.radius, 3).put(' ').number(e.radius, 3);
  text.put(" 0 0 ").put(t.clockwise ? "0 " : "1 ").pair(end.h, end.v);
}

// The hover text of an element: its block, its kind and where it ends.
void titleOf(const Element& e, const Travel& t, Text& text) {
  text.put("<title>N").integer(e.block).put(": ");
  if (e.kind == Element::Kind::kLine) {
    text.put(texts::kLine);
  } else {
    text.put(t.clockwise ? texts::kArcG2 : texts::kArcG3);
  }
  text.put(texts::kTo).put('X').fixed(t.to.x, 2).put(" Y").fixed(t.to.y, 2).put(" Z").fixed(t.to.z, 2);
  text.put("</title>");
}

// The class of a layer's groups: L and the layer's name.
void layerClass(const drawing::Layer& layer, Text& text) {
  text.put('L');
  text.grow(drawing::layerName(layer, text.end()));
}

// The colour class of an element's colour: a BYLAYER element is in its
// layer's colour, 7, which every layer the script makes has.
int shownColour(int colour) { return colour == drawing::kByLayer ? drawing::kWhite : colour; }

// Why a block draws nothing, in the order of drawing::Omitted.
constexpr const char* kReasons[] = {texts::kFullCircle, texts::kArcInXz, texts::kArcInYz,
                                    texts::kArcCannotBeDrawn, texts::kOutOfRange};
static_assert(int(drawing::Omitted::kOutOfRange) == 4, "a text for every reason");

// The batch's text for one view, in the batch's room: the layer groups and
// the elements, written out when the room is full.
class BatchText {
 public:
  BatchText(View view, const Arrows& arrows, char* room, long roomSize, TextOutput& out, BatchTurn& turn)
      : view_(view), arrows_(arrows), room_(room), roomSize_(roomSize), out_(out), turn_(turn) {}

  // Adds element `e`, drawn by record `r`, in the group of its layer and
  // colour.
  void add(const Element& e, const Record& r) {
    if (roomSize_ - text_.size() < 2 * kElementTextSize) flush();
    int colour = shownColour(e.colour);
    if (!groupOpen_ || !(layer_ == e.layer) || colour_ != colour) {
      closeGroup();
      text_.put("<g class=\"");
      layerClass(e.layer, text_);
      text_.put(" c").integer(colour).put("\">\n");
      groupOpen_ = true;
      layer_ = e.layer;
      colour_ = colour;
    }
    Travel t = drawing::travelOf(e, r);
    // The front and side views merge every element: the script finds the
    // i-th element as the i-th L of the view.
    if (view_ == View::kTop && e.blockIndex < kDetailedBlocks) {
      closeMerged();
      detailed(e, t);
    } else {
      merged(e, t);
    }
  }
  // A move that the drawing leaves out, record `r`: dashed, outside the
  // layers' groups (its own check box hides it), with its block on hover.
  void leftOut(const Record& r) {
    if (roomSize_ - text_.size() < 2 * kElementTextSize) flush();
    Point3 to = leftOutEnd(r);
    ViewPoint begin, end;
    project(view_, r.at, begin.h, begin.v);
    project(view_, to, end.h, end.v);
    // A move the view shows as a point, or beyond the doubles, shows nothing.
    if (!std::isfinite(begin.h + begin.v + end.h + end.v)) return;
    if (roundedFixed(begin.h, 2) == roundedFixed(end.h, 2) && roundedFixed(begin.v, 2) == roundedFixed(end.v, 2))
      return;
    closeGroup();
    text_.put("<path class=\"lo\" data-m=\"").integer(r.blockIndex).put("\" d=\"M").pair(begin.h, begin.v);
    text_.put('L').pair(end.h, end.v).put("\">");
    if (r.blockIndex < kDetailedBlocks) {
      text_.put("<title>N").integer(r.block).put(texts::kLeftOut).put(',').put(texts::kTo).put('X').fixed(to.x, 2);
      text_.put(" Y").fixed(to.y, 2).put(" Z").fixed(to.z, 2).put("</title>");
    }
    text_.put("</path>\n");
  }
  // Where the reader stands after each block of `places` shown one by one,
  // where it differs from the block before.
  void places(const BlockPlace* places, int count) {
    bool open = false;
    for (int k = 0; k < count; ++k) {
      const BlockPlace& p = places[k];
      if (p.blockIndex >= kDetailedBlocks) break;
      Point3 at = {roundedFixed(p.position.x, 2), roundedFixed(p.position.y, 2), roundedFixed(p.position.z, 2)};
      if (!std::isfinite(at.x + at.y + at.z)) continue;
      if (open && at.x == lastPlace_.x && at.y == lastPlace_.y && at.z == lastPlace_.z) continue;
      if (roomSize_ - text_.size() < 2 * kElementTextSize) {
        if (open) text_.put("</metadata>\n");
        open = false;
        flush();
      }
      if (!open) {
        closeGroup();
        text_.put("<metadata class=\"p\">");
      } else {
        text_.put(';');
      }
      open = true;
      text_.integer(p.blockIndex).put(' ').number(at.x, 2).put(' ').number(at.y, 2).put(' ').number(at.z, 2);
      lastPlace_ = at;
    }
    if (open) text_.put("</metadata>\n");
  }
  // Ends what is open and writes the rest.
  void finish() {
    closeGroup();
    flush();
  }

 private:
  // An element of the top view with a path of its own, its block and its
  // hover text.
  void detailed(const Element& e, const Travel& t) {
    text_.put("<path data-b=\"").integer(e.blockIndex).put('"');
    if (hasArrow(e)) text_.put(" class=\"a\"");
    ViewPoint begin, end;
    drawing::endsIn(view_, e, t, begin, end);
    text_.put(" d=\"M").pair(begin.h, begin.v, begin.decimals);
    drawOf(view_, e, t, end, text_);
    text_.put("\">");
    titleOf(e, t, text_);
    text_.put("</path>\n");
  }
  // An element added to the merged path of its run: its M only where it
  // does not begin where the last one ended, then its one L (or A). An
  // element long enough for an arrow ends the path, whose end the arrow
  // marks.
  void merged(const Element& e, const Travel& t) {
    ViewPoint begin, end;
    drawing::endsIn(view_, e, t, begin, end);
    if (mergedCount_ == 0) text_.put("<path d=\"");
    if (mergedCount_ == 0 || begin.h != last_.h || begin.v != last_.v) {
      text_.put('M').pair(begin.h, begin.v, begin.decimals);
    }
    drawOf(view_, e, t, end, text_);
    last_ = end;
    ++mergedCount_;
    bool arrow = hasArrow(e);
    if (arrow || mergedCount_ == kMergedPerPath) closeMerged(arrow);
  }
  // Ends the merged path: in the top view it is marked as one (class m),
  // its elements being of blocks shown without their own.
  void closeMerged(bool arrow = false) {
    if (mergedCount_ == 0) return;
    text_.put('"');
    if (view_ == View::kTop && arrow) {
      text_.put(" class=\"m a\"");
    } else if (view_ == View::kTop) {
      text_.put(" class=\"m\"");
    } else if (arrow) {
      text_.put(" class=\"a\"");
    }
    text_.put("/>\n");
    mergedCount_ = 0;
  }
  // Ends the group of a layer and colour, and its merged path.
  void closeGroup() {
    closeMerged();
    if (groupOpen_) text_.put("</g>\n");
    groupOpen_ = false;
  }
  // Writes the text so far, in the batch's turn, and empties the room.
  void flush() {
    turn_.wait();
    out_.write(room_, text_.size());
    text_ = Text(room_);
  }

  View view_;
  // Whether `e` has an arrow at its end: every so many blocks', so that
  // the direction shows all along the path, if it is not too short.
  bool hasArrow(const Element& e) const {
    return e.blockIndex % arrows_.everyBlocks == 0 && drawing::shownLength(view_, e) >= arrows_.from;
  }
  const Arrows& arrows_;
  char* room_;
  long roomSize_;
  TextOutput& out_;
  BatchTurn& turn_;
  Text text_{room_};
  bool groupOpen_ = false;
  drawing::Layer layer_;
  int colour_ = 0;
  int mergedCount_ = 0;
  ViewPoint last_;  // where the merged path's last element ends
  Point3 lastPlace_;  // the place last noted
};

const char* const kViewIds[kViews] = {"top", "front", "side"};

}  // namespace

const char* reasonText(drawing::Omitted reason) { return kReasons[int(reason)]; }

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
  put("</head>\n<body>\n<header id=\"bar\"><h1>");
  writeName(info.name, out_);
  put("</h1><button id=\"fit\" type=\"button\">");
  put(texts::kFit);
  long long steps = info.blocks < kDetailedBlocks ? info.blocks : kDetailedBlocks;
  put("</button><label>");
  put(texts::kSteps);
  put(" <input id=\"step\" type=\"range\" min=\"0\" max=\"");
  putInteger(steps);
  put("\" value=\"");
  putInteger(steps);
  put("\"></label><output id=\"at\">");
  putInteger(steps);
  put(" / ");
  putInteger(steps);
  put("</output><span id=\"scale\"><span class=\"screen\">");
  put(texts::kPrintScale);
  put("</span><span class=\"print\">");
  put(texts::kScale);
  put("</span> ");
  char scale[kShortestTextSize];
  put(scale, formatShortest(sheet.scale.paper, scale));
  put(":");
  put(scale, formatShortest(sheet.scale.drawing, scale));
  put("</span><span id=\"status\">");
  put(texts::kHelpLine);
  put("</span></header>\n<aside id=\"info\">\n");
  if (info.blocks > kDetailedBlocks) {
    put("<p id=\"given-up\">");
    put(texts::kDetailNote1);
    putInteger(kDetailedBlocks);
    put(texts::kDetailNote2);
    putInteger(kDetailedBlocks);
    put(texts::kDetailNote3);
    putInteger(kDetailedBlocks);
    put(texts::kDetailNote4);
    put("</p>\n");
  }
  writeFigures(figures);
  writeLegend(figures);
  writeOmissions(figures);
  writeNotes(notes);
  if (info_.cut != nullptr) put("</aside>\n<main id=\"views\" class=\"cut\">\n");
  else put("</aside>\n<main id=\"views\">\n");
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

void HtmlWriter::openSection(const char* id, const char* heading, bool many) {
  put("<section id=\"");
  put(id, long(std::strlen(id)));
  if (many) put("\" class=\"many");
  put("\"><h2>");
  put(heading, long(std::strlen(heading)));
  put("</h2>");
}

void HtmlWriter::writeFigures(drawing::Figures& figures) {
  const drawing::LayerFigures& total = figures.total();
  openSection("figures", texts::kFigures, false);
  put("<table>\n<tr><th>");
  put(texts::kProgram);
  put("</th><td id=\"name\">");
  writeName(info_.name, out_);
  put("</td></tr>\n<tr><th>");
  put(texts::kBlocksRead);
  put("</th><td id=\"blocks\">");
  putInteger(info_.blocks);
  put("</td></tr>\n<tr><th>");
  put(texts::kElements);
  put("</th><td id=\"elements\">");
  put(texts::kLines);
  putInteger(total.lines);
  put(texts::kArcs);
  putInteger(total.arcs);
  put("</td></tr>\n<tr><th>");
  put(texts::kPathLength);
  put("</th><td id=\"length\">");
  putFixed(total.length, 2);
  put(texts::kMillimetres);
  put("</td></tr>\n<tr><th>");
  put(texts::kExtents);
  put("</th><td id=\"extents\">");
  const drawing::Extents& box = figures.extents();
  if (box.any) {
    const char* starts[] = {texts::kExtentsX, texts::kExtentsY, texts::kExtentsZ};
    const double mins[] = {box.min.x, box.min.y, box.min.z}, maxes[] = {box.max.x, box.max.y, box.max.z};
    for (int k = 0; k < 3; ++k) {
      if (k > 0) put("<br>");
      put(starts[k], long(std::strlen(starts[k])));
      putFixed(mins[k], 2);
      put(texts::kExtentsTo);
      putFixed(maxes[k], 2);
    }
  } else {
    put(texts::kNothingDrawn);
  }
  put("</td></tr>\n<tr><th>");
  put(texts::kNotDrawnHead);
  put("</th><td id=\"not-drawn\">");
  put(texts::kNotDrawnCount);
  putInteger(figures.omissionCount());
  put("</td></tr>\n<tr><th>");
  put(texts::kStartPoint);
  put("</th><td id=\"start\">X");
  putFixed(info_.start.x, 2);
  put(" Y");
  putFixed(info_.start.y, 2);
  put(" Z");
  putFixed(info_.start.z, 2);
  put("</td></tr>\n<tr><th>");
  put(texts::kColourByTool);
  put("</th><td id=\"colours\">");
  if (info_.colourByTool) {
    put(texts::kYes);
  } else {
    put(texts::kNo);
  }
  put("</td></tr>\n</table></section>\n");
}

void HtmlWriter::writeLegend(drawing::Figures& figures) {
  // A long legend is printed in two columns of small type.
  openSection("legend", texts::kLayers, figures.layerCount() > kPrintedLayers);
  put("<table id=\"layers\">\n<thead><tr><th></th><th>");
  put(texts::kLayerHead);
  put("</th><th>");
  put(texts::kLinesHead);
  put("</th><th>");
  put(texts::kArcsHead);
  put("</th><th>");
  put(texts::kLengthHead);
  put("</th></tr></thead>\n<tbody>\n");
  figures.forEachLayer([this](const drawing::LayerFigures& layer) {
    char name[drawing::kLayerNameSize];
    long size = drawing::layerName(layer.layer, name);
    // A tool's layer has the tool's colour; "1" and "0" are white.
    int colour = layer.layer.tool >= 1 ? layer.layer.tool : drawing::kWhite;
    put("<tr><td><input type=\"checkbox\" checked data-l=\"L");
    put(name, size);
    put("\" aria-label=\"");
    put(texts::kShowLayer);
    put(name, size);
    put("\"></td><td><span class=\"sw c");
    putInteger(colour);
    put("\"></span>");
    put(name, size);
    put("</td><td class=\"n\">");
    putInteger(layer.lines);
    put("</td><td class=\"n\">");
    putInteger(layer.arcs);
    put("</td><td class=\"n\">");
    putFixed(layer.length, 2);
    put("</td></tr>\n");
  });
  const drawing::LayerFigures& total = figures.total();
  put("</tbody>\n<tfoot><tr><td></td><td>");
  put(texts::kTotal);
  put("</td><td class=\"n\">");
  putInteger(total.lines);
  put("</td><td class=\"n\">");
  putInteger(total.arcs);
  put("</td><td class=\"n\">");
  putFixed(total.length, 2);
  put("</td></tr>\n");
  // The marks of the blocks not drawn, which a long list of them would
  // spread over the whole drawing, are hidden and shown as a layer is.
  if (figures.omissionCount() > 0) {
    put("<tr><td><input type=\"checkbox\" checked data-l=\"o\" aria-label=\"");
    put(texts::kNotDrawnHead);
    put("\"></td><td colspan=\"4\"><span class=\"sw dot\"></span>");
    put(texts::kNotDrawnHead);
    put(": ");
    putInteger(figures.omissionCount());
    put("</td></tr>\n");
  }
  // The moves left out of the drawing, dashed, hidden and shown alike.
  if (leftOut_ > 0) {
    put("<tr><td><input type=\"checkbox\" checked data-l=\"lo\" aria-label=\"");
    put(texts::kLeftOutHead);
    put("\"></td><td colspan=\"4\"><span class=\"sw lo\"></span>");
    put(texts::kLeftOutHead);
    put(": ");
    putInteger(leftOut_);
    put("</td></tr>\n");
  }
  put("</tfoot>\n</table><p class=\"marks\">");
  put(texts::kMarks);
  put("<span class=\"screen\">");
  put(texts::kMarksTool);
  put("</span>");
  put("</p></section>\n");
}

void HtmlWriter::writeOmissions(drawing::Figures& figures) {
  // A long list stays off the printed sheet; its count is in the figures.
  openSection("omitted", texts::kNotDrawnHead, figures.omissionCount() > kPrintedOmissions);
  if (figures.omissionCount() == 0) {
    put("<p>");
    put(texts::kNotDrawnNone);
    put("</p></section>\n");
    return;
  }
  put("<ul>\n");
  figures.forEachOmission([this](const drawing::Omission& o) {
    put("<li data-b=\"");
    putInteger(o.blockIndex);
    put("\">N");
    putInteger(o.block);
    put(": ");
    const char* reason = reasonText(o.reason);
    put(reason, long(std::strlen(reason)));
    put("</li>\n");
  });
  put("</ul></section>\n");
}

void HtmlWriter::writeNotes(NoteList& notes) {
  // The list stays off the printed sheet, which has room for the drawing.
  openSection("notes", texts::kNotesHead, false);
  if (notes.count() == 0) {
    put("<p>");
    put(texts::kNotDrawnNone);
    put("</p></section>\n");
    return;
  }
  put("<ul>\n");
  notes.forEach([this](const Note& n) {
    char text[kEscapedPerByte * kNoteTextSize];
    put("<li data-b=\"");
    putInteger(n.blockIndex);
    put("\" data-o=\"");
    putInteger(n.offset);
    put("\" data-n=\"");
    putInteger(n.length);
    put("\">");
    put(texts::kNoteLine);
    putInteger(n.line);
    if (n.numbered) {
      put(texts::kNoteBlock);
      putInteger(n.block);
    }
    put(": ");
    put(text, escapeProgramText(n.text, long(std::strlen(n.text)), text));
    put("</li>\n");
  });
  put("</ul></section>\n");
}

void HtmlWriter::beginView(View view) {
  static const char* const kCaptions[kViews] = {texts::kTopView, texts::kFrontView, texts::kSideView};
  view_ = view;
  restartPen();
  int v = int(view);
  const ViewBox& box = boxes_[v];
  const char* id = kViewIds[v];
  char room[kElementTextSize];
  Text t(room);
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
  BatchText text(view_, arrows_, room, size, out_, turn);
  drawing::Pen pen = startOf(batch);
  Element element;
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
  const ViewBox& box = boxes_[int(view)];
  char room[kElementTextSize];
  Text t(room);
  double h, vertical;
  project(view, info_.start, h, vertical);
  // The start point, a white ring.
  t.put("</g>\n<g class=\"mk\" transform=\"scale(1,-1)\">\n<path class=\"s\" d=\"M").pair(h, vertical);
  t.put("h0\"><title>").put(texts::kStartPoint).put("</title></path>\n<path class=\"s2\" d=\"M");
  t.pair(h, vertical).put("h0\"/>\n");
  put(room, t.size());
  // Where each block not drawn came, over the ring: a red dot with its
  // block as hover text.
  figures.forEachOmission([this, view](const drawing::Omission& o) {
    char mark[kElementTextSize];
    Text m(mark);
    double oh, ov;
    project(view, o.at, oh, ov);
    m.put("<path class=\"o\" data-b=\"").integer(o.blockIndex).put("\" d=\"M").pair(oh, ov).put("h0\">");
    m.put("<title>N").integer(o.block).put(": ");
    const char* reason = reasonText(o.reason);
    m.put(reason, long(std::strlen(reason))).put("</title></path>\n");
    put(mark, m.size());
  });
  // The tool's place, which the script shows when the blocks are stepped
  // through; the scale bar, at the lower right, where the start point
  // seldom is, sized for the printed sheet (the script sizes it again for
  // the screen).
  t = Text(room);
  t.put("<path class=\"t\" d=\"M").pair(h, vertical).put("h0\"/>\n</g>\n");
  ScaleBar bar = scaleBarOf(box, printScale_);
  double x = bar.x, y = bar.y, label = bar.label;
  t.put("<g class=\"sb\"><path d=\"M").pair(x, y - label / 2).put('v').number(label / 2, 3);
  t.put('h').number(bar.length, 3).put('v').number(-label / 2, 3).put("\"/><text x=\"").number(x + bar.length, 3);
  t.put("\" y=\"").number(y - label * 0.8, 3).put("\" font-size=\"").number(label, 3).put("\">");
  t.number(bar.length, 3).put(texts::kMillimetres).put("</text></g>\n</svg></figure>\n");
  put(room, t.size());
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

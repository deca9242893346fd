#include "html/svg_writer.h"

#include <cmath>

#include "drawing/reason_text.h"
#include "html/page_texts.h"
#include "html/sheet_layout.h"
#include "numbers/number_format.h"

namespace trajecta::html {

namespace {

using drawing::Element;
using drawing::project;
using drawing::Travel;
using drawing::View;
using drawing::ViewPoint;

// A merged path of later blocks is ended after this many elements, so that
// no path's text grows without end.
constexpr int kMergedPerPath = 500;

// What draws `e` in `view` from where it begins to `end`: an L, or in the
// top view an arc's A.
void drawOf(View view, const Element& e, const Travel& t, const ViewPoint& end, PageText& text) {
  if (e.kind == Element::Kind::kLine || view != View::kTop) {
    text.put('L').pair(end.h, end.v, end.decimals);
    return;
  }
  // The small arc: the CAD's is the shorter one, half a circle at most.
  text.put('A').number(e.radius, 3).put(' ').number(e.radius, 3);
  text.put(" 0 0 ").put(t.clockwise ? "0 " : "1 ").pair(end.h, end.v);
}

// The hover text of an element: its block, its kind and where it ends.
void titleOf(const Element& e, const Travel& t, PageText& text) {
  text.put("<title>N").integer(e.block).put(": ");
  if (e.kind == Element::Kind::kLine) {
    text.put(texts::kLine);
  } else {
    text.put(t.clockwise ? texts::kArcG2 : texts::kArcG3);
  }
  text.put(texts::kTo).put('X').fixed(t.to.x, 2).put(" Y").fixed(t.to.y, 2).put(" Z").fixed(t.to.z, 2);
  text.put("</title>");
}

// The data of an element shown one by one that the page's script takes
// its geometry from: where it begins and ends in each view (top, front,
// side), as the views draw it, twelve numbers.
void endsData(const Element& e, const Travel& t, PageText& text) {
  for (int v = 0; v < drawing::kViews; ++v) {
    ViewPoint begin, end;
    drawing::endsIn(View(v), e, t, begin, end);
    if (v > 0) text.put(' ');
    text.number(begin.h, begin.decimals).put(' ').number(begin.v, begin.decimals).put(' ');
    text.number(end.h, end.decimals).put(' ').number(end.v, end.decimals);
  }
}

// The class of a layer's groups: L and the layer's name.
void layerClass(const drawing::Layer& layer, PageText& text) {
  text.put('L');
  text.grow(drawing::layerName(layer, text.end()));
}

// The colour class of an element's colour: a BYLAYER element is in its
// layer's colour, 7, which every layer the script makes has.
int shownColour(int colour) { return colour == drawing::kByLayer ? drawing::kWhite : colour; }

}  // namespace

void SvgBatch::add(const Element& e, const Record& r) {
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

void SvgBatch::leftOut(const Record& r) {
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

void SvgBatch::places(const BlockPlace* places, int count) {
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

void SvgBatch::finish() {
  closeGroup();
  flush();
}

// An element of the top view with a path of its own, its block and its
// hover text.
void SvgBatch::detailed(const Element& e, const Travel& t) {
  text_.put("<path data-b=\"").integer(e.blockIndex).put('"');
  if (hasArrow(e)) text_.put(" class=\"a\"");
  ViewPoint begin, end;
  drawing::endsIn(view_, e, t, begin, end);
  text_.put(" d=\"M").pair(begin.h, begin.v, begin.decimals);
  drawOf(view_, e, t, end, text_);
  text_.put("\" data-v=\"");
  endsData(e, t, text_);
  text_.put("\">");
  titleOf(e, t, text_);
  text_.put("</path>\n");
}

// An element added to the merged path of its run: its M only where it
// does not begin where the last one ended, then its one L (or A). An
// element long enough for an arrow ends the path, whose end the arrow
// marks.
void SvgBatch::merged(const Element& e, const Travel& t) {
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
void SvgBatch::closeMerged(bool arrow) {
  if (mergedCount_ == 0) return;
  text_.put('"');
  // The front and side views' runs say how many elements they hold, the
  // page's script finding the i-th element of the view by them.
  if (view_ != View::kTop) text_.put(" data-n=\"").integer(mergedCount_).put('"');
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
void SvgBatch::closeGroup() {
  closeMerged();
  if (groupOpen_) text_.put("</g>\n");
  groupOpen_ = false;
}

// Writes the text so far, in the batch's turn, and empties the room.
void SvgBatch::flush() {
  turn_.wait();
  out_.write(room_, text_.size());
  text_ = PageText(room_);
}

// Whether `e` has an arrow at its end: every so many blocks', so that the
// direction shows all along the path, if it is not too short.
bool SvgBatch::hasArrow(const Element& e) const {
  return e.blockIndex % arrows_.everyBlocks == 0 && drawing::shownLength(view_, e) >= arrows_.from;
}

void writeViewMarks(View view, const drawing::ViewBox& box, double paperPerDrawing, const Point3& start,
                    drawing::Figures& figures, TextOutput& out) {
  char room[kElementTextSize];
  PageText t(room);
  double h, vertical;
  project(view, start, h, vertical);
  t.put("</g>\n<g class=\"mk\" transform=\"scale(1,-1)\">\n<path class=\"s\" d=\"M").pair(h, vertical);
  t.put("h0\"><title>").put(texts::kStartPoint).put("</title></path>\n<path class=\"s2\" d=\"M");
  t.pair(h, vertical).put("h0\"/>\n");
  out.write(room, t.size());
  figures.forEachOmission([&out, view](const drawing::Omission& o) {
    char mark[kElementTextSize];
    PageText m(mark);
    double oh, ov;
    project(view, o.at, oh, ov);
    m.put("<path class=\"o\" data-b=\"").integer(o.blockIndex).put("\" d=\"M").pair(oh, ov).put("h0\">");
    m.put("<title>N").integer(o.block).put(": ").text(drawing::reasonText(o.reason)).put("</title></path>\n");
    out.write(mark, m.size());
  });
  t = PageText(room);
  t.put("<path class=\"t\" d=\"M").pair(h, vertical).put("h0\"/>\n</g>\n");
  ScaleBar bar = scaleBarOf(box, paperPerDrawing);
  double x = bar.x, y = bar.y, label = bar.label;
  t.put("<g class=\"sb\"><path d=\"M").pair(x, y - label / 2).put('v').number(label / 2, 3);
  t.put('h').number(bar.length, 3).put('v').number(-label / 2, 3).put("\"/><text x=\"").number(x + bar.length, 3);
  t.put("\" y=\"").number(y - label * 0.8, 3).put("\" font-size=\"").number(label, 3).put("\">");
  t.number(bar.length, 3).put(texts::kMillimetres).put("</text></g>\n</svg></figure>\n");
  out.write(room, t.size());
}

}  // namespace trajecta::html

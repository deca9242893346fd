/*
 * Works out how elements look from the top, front and side. An element is first turned into the
 * tool's direction by travelOf(), then its ends are projected into a view; an arc seen from the
 * front or side becomes the straight stretch of its bounding box instead.
 */
#include "drawing/views.h"

#include <cmath>

namespace trajecta::drawing {

namespace {

// The shadow of arc `e`, whose box is `box`, in the front or side view.
void shadowOf(View view, const Element& e, const Extents& box, ViewPoint& begin, ViewPoint& end) {
  // An arc lies at one height, so both ends share from.z. The box runs from low to high, so the
  // tool's direction plays no part in a shadow.
  begin = {view == View::kFront ? box.min.x : box.min.y, e.from.z, 3};
  end = {view == View::kFront ? box.max.x : box.max.y, e.from.z, 3};
}

}  // namespace

Travel travelOf(const Element& e, const Record& r) {
  bool clockwise = e.kind == Element::Kind::kArc && r.clockwise;
  // Only a line can start with 3 decimals, so a reversed arc takes 2 at its start.
  if (clockwise) return {e.to, e.from, 2, true};
  return {e.from, e.to, e.fromDecimals, false};
}

void endsIn(View view, const Element& e, const Travel& t, ViewPoint& begin, ViewPoint& end) {
  if (e.kind == Element::Kind::kArc && view != View::kTop) {
    Extents box;
    include(box, e);
    shadowOf(view, e, box, begin, end);
    return;
  }
  project(view, t.from, begin.h, begin.v);
  begin.decimals = t.fromDecimals;
  project(view, t.to, end.h, end.v);
  end.decimals = 2;
}

void viewEnds(const Element& e, const Record& r, double* const ends[kViews]) {
  Travel t = travelOf(e, r);
  // An arc's box, for its shadows, once for both.
  bool arc = e.kind == Element::Kind::kArc;
  // endsIn() would build this box again for each side view, so the loop calls it only for lines
  // and the top view.
  Extents box;
  if (arc) include(box, e);
  for (int v = 0; v < kViews; ++v) {
    ViewPoint begin, end;
    if (arc && View(v) != View::kTop) {
      shadowOf(View(v), e, box, begin, end);
    } else {
      endsIn(View(v), e, t, begin, end);
    }
    ends[v][0] = begin.h;
    ends[v][1] = begin.v;
    ends[v][2] = end.h;
    ends[v][3] = end.v;
  }
}

double shownLength(View view, const Element& e) {
  // Radius times the sweep in radians: a half circle of radius 10 shows about 31.4 mm.
  if (e.kind == Element::Kind::kArc) return view == View::kTop ? e.radius * sweepOf(e) : 0;
  double h1, v1, h2, v2;
  project(view, e.from, h1, v1);
  project(view, e.to, h2, v2);
  return std::hypot(h2 - h1, v2 - v1);
}

ViewBox boxOf(View view, const Extents& all) {
  double h1, v1, h2, v2;
  project(view, all.min, h1, v1);
  project(view, all.max, h2, v2);
  double width = h2 - h1, height = v2 - v1;
  // A view 100 mm wide and 10 mm high gets margins of 4 and 1 mm, so its box is 108 by 12. The
  // minimum also keeps a flat drawing's box from having no height.
  double across = std::fmax(width * 0.04, 1.0), up = std::fmax(height * 0.04, 1.0);
  return {h1 - across, v1 - up, width + 2 * across, height + 2 * up};
}

void include(Extents& extents, const Point3& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
  // A line of no length stands in for the point, so the widening rule stays in the Element
  // overload.
  Element point;
  point.from = point.to = p;
  include(extents, point);
}

}  // namespace trajecta::drawing

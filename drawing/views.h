// The drawing seen from three sides, as the preview page and the module's
// tables show it: the top view (XY), the front view (XZ) and the side view
// (YZ), each with a horizontal and a vertical axis, in mm. Where an element
// begins and ends in a view, the length the view shows of it, and the box
// a view has around a drawing: worked out here once for every writer that
// draws the views.
#pragma once

#include "drawing/element.h"
#include "drawing/figures.h"
#include "engine/point.h"
#include "engine/records.h"

namespace trajecta::drawing {

// The three views, in the order the page has them.
enum class View : unsigned char { kTop, kFront, kSide };
constexpr int kViews = 3;

// The coordinates of `p` in `view`: horizontal `h` and vertical `v`.
inline void project(View view, const Point3& p, double& h, double& v) {
  h = view == View::kSide ? p.y : p.x;
  v = view == View::kTop ? p.y : p.z;
}

// An element in the direction the tool went: a G2 arc, which the CAD draws
// counter-clockwise from the block's end, runs from `to` to `from`.
struct Travel {
  Point3 from;
  Point3 to;
  int fromDecimals;
  bool clockwise;
};

// Element `e` of record `r` in the direction the tool went.
Travel travelOf(const Element& e, const Record& r);

// A point of a view's path, with the decimals it is written with.
struct ViewPoint {
  double h = 0, v = 0;
  int decimals = 2;
};

// Where the path of `e`, going as `t` does, begins and ends in `view`. In
// the top view an arc is an arc; in the others its shadow, the straight
// stretch its sweep covers at its height, from its low end to its high end
// (points of the arc, not the script's, given to 0.001 mm).
void endsIn(View view, const Element& e, const Travel& t, ViewPoint& begin, ViewPoint& end);

// Where element `e`, drawn by record `r`, begins and ends in each view, in
// the direction the tool went: horizontal and vertical, mm, into
// ends[view][0..3], as endsIn gives them.
void viewEnds(const Element& e, const Record& r, double* const ends[kViews]);

// The length of `e` as `view` shows it: an arc's shadow shows none.
double shownLength(View view, const Element& e);

// A view's box around the drawing, in the view's own coordinates
// (horizontal, and vertical up), mm.
struct ViewBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// The box of `view` around `all`: its extents in the view with a margin of
// 4% on each side, at least 1 mm (around 0 when `all` is empty).
ViewBox boxOf(View view, const Extents& all);

// Widens `extents` by the point `p`, unless it is beyond the doubles.
void include(Extents& extents, const Point3& p);

}  // namespace trajecta::drawing

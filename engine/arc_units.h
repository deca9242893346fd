// Whether the CAD draws an arc from the numbers the script gives it: its
// ends to 0.01 mm, its radius to 0.001 mm. The drawing's arcs and the
// tool's moves decide it by this one rule.
#pragma once

namespace trajecta {

// An arc's numbers in units of the script's last decimals: its ends in
// hundredths, its radius in thousandths.
struct ArcUnits {
  long long sx, sy, ex, ey, radius;
};

// The numbers of the arc from (x0, y0) to (x1, y1) of `radius` as the
// script writes them, exactly; false when one of them is not an integer in
// those units below 2^40.
bool arcUnits(double x0, double y0, double x1, double y1, double radius, ArcUnits& units);

// Whether the CAD can draw the shorter arc from (x0, y0) to (x1, y1) with
// `radius`, as the script gives them: not when its ends are one point, nor
// with a radius 0 or under half the chord. Decided on the decimals
// themselves, `units`, where arcUnits gave them (null where it did not).
bool arcDrawable(double x0, double y0, double x1, double y1, double radius, const ArcUnits* units);

// The same, the units worked out here.
bool arcDrawable(double x0, double y0, double x1, double y1, double radius);

}  // namespace trajecta

#include "engine/arc_units.h"

#include <cmath>

#include "numbers/number_format.h"

namespace trajecta {

namespace {

__extension__ typedef __int128 Wide;

}  // namespace

bool arcUnits(double x0, double y0, double x1, double y1, double radius, ArcUnits& u) {
  return scaledFixed(x0, 2, u.sx) && scaledFixed(y0, 2, u.sy) && scaledFixed(x1, 2, u.ex) &&
         scaledFixed(y1, 2, u.ey) && scaledFixed(radius, 3, u.radius);
}

bool arcDrawable(double x0, double y0, double x1, double y1, double radius, const ArcUnits* units) {
  if (units != nullptr) {
    const ArcUnits& u = *units;
    // In hundredths the chord's square is dx² + dy²; in thousandths the
    // radius R. 2R/1000 >= chord/100 is R² >= 25 (dx² + dy²).
    Wide dx = u.ex - u.sx, dy = u.ey - u.sy;
    if (dx == 0 && dy == 0) return false;
    if (u.radius <= 0) return false;
    return Wide(u.radius) * u.radius >= 25 * (dx * dx + dy * dy);
  }
  double dx = roundedFixed(x1, 2) - roundedFixed(x0, 2);
  double dy = roundedFixed(y1, 2) - roundedFixed(y0, 2);
  double rounded = roundedFixed(radius, 3);
  // The chord as the drawing measures a length: two-argument hypot where
  // the squares overflow.
  double chord = std::sqrt(dx * dx + dy * dy);
  if (!std::isfinite(chord)) chord = std::hypot(dx, dy);
  return !(dx == 0 && dy == 0) && rounded > 0 && 2 * rounded >= chord;
}

bool arcDrawable(double x0, double y0, double x1, double y1, double radius) {
  ArcUnits units;
  return arcDrawable(x0, y0, x1, y1, radius, arcUnits(x0, y0, x1, y1, radius, units) ? &units : nullptr);
}

}  // namespace trajecta

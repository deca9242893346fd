#include "drawing/pen.h"

#include <cmath>
#include <cstring>

#include "engine/arc_units.h"
#include "numbers/arc_tangent.h"
#include "numbers/number_format.h"

namespace trajecta::drawing {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// A point as the script writes it, with `decimals` each.
Point3 rounded(const Point3& p, int decimals) {
  return {roundedFixed(p.x, decimals), roundedFixed(p.y, decimals), roundedFixed(p.z, decimals)};
}

bool finite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The angle of `p` about `centre`, in degrees from 0 up to 360: the same
// on every system.
double angleOf(const Point3& p, const Point3& centre) {
  double a = arcTangent(p.y - centre.y, p.x - centre.x) * kDegreesPerRadian;
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

__extension__ typedef __int128 Wide;

// The arc of `r` into `e`: the shorter one counter-clockwise from its start
// to its end, its centre on the left of the chord. False when a number of
// it is out of range.
// Without `angles`, the angles are left 0.
// REQUIRES: arcDrawable of r with `units`, which are arcUnits' of r or null.
bool arcOf(const Record& r, const ArcUnits* units, Element& e, bool angles) {
  e.kind = Element::Kind::kArc;
  e.fromDecimals = 2;
  e.from = rounded(r.at, 2);
  e.to = {roundedFixed(r.endX, 2), roundedFixed(r.endY, 2), e.from.z};
  e.radius = roundedFixed(r.radius, 3);
  // The chord's direction, and the centre's distance from its middle (0
  // for a half circle). Near a half circle that distance is the root of a
  // difference that vanishes, so it is taken from the exact decimals where
  // they are integers: (R² - 25 (dx² + dy²)) / 1000² with R in thousandths
  // and dx, dy in hundredths. In doubles, a chord a rounding over twice the
  // radius would put the centre of a 25 mm half circle 0.3 µm off it.
  double ux, uy, rise;
  if (units != nullptr) {
    const ArcUnits& u = *units;
    Wide dx = u.ex - u.sx, dy = u.ey - u.sy;
    double chord = distance(double(dx), double(dy), 0);
    ux = double(dx) / chord;
    uy = double(dy) / chord;
    rise = std::sqrt(double(Wide(u.radius) * u.radius - 25 * (dx * dx + dy * dy))) / 1000;
  } else {
    double dx = e.to.x - e.from.x, dy = e.to.y - e.from.y;
    double chord = distance(dx, dy, 0);
    // A chord beyond the doubles gives no centre: out of range, as a line
    // of such a length is.
    if (!std::isfinite(chord)) return false;
    double half = chord / 2;
    ux = dx / chord;
    uy = dy / chord;
    rise = e.radius > half ? std::sqrt(e.radius - half) * std::sqrt(e.radius + half) : 0;
  }
  e.centre = {(e.from.x + e.to.x) / 2 - uy * rise, (e.from.y + e.to.y) / 2 + ux * rise, e.from.z};
  // The angles of finite points about a finite centre are finite.
  e.startAngle = angles ? angleOf(e.from, e.centre) : 0;
  e.endAngle = angles ? angleOf(e.to, e.centre) : 0;
  return finite(e.from) && finite(e.to) && finite(e.centre) && std::isfinite(e.radius);
}

Omitted omittedFor(NotDrawnReason reason) {
  switch (reason) {
    case NotDrawnReason::kFullCircle: return Omitted::kFullCircle;
    case NotDrawnReason::kArcInXz: return Omitted::kArcInXz;
    case NotDrawnReason::kArcInYz: return Omitted::kArcInYz;
  }
  return Omitted::kFullCircle;
}

void omit(const Record& r, Omitted reason, const Point3& at, Omission& o) {
  o.reason = reason;
  o.blockIndex = r.blockIndex;
  o.block = r.block;
  o.at = at;
}

}  // namespace

double distance(double x, double y, double z) {
  double d = std::sqrt(x * x + y * y + z * z);
  // Two-argument hypot each time: the three-argument one of the C++
  // library gives NaN for an infinity.
  return std::isfinite(d) ? d : std::hypot(std::hypot(x, y), z);
}

int layerName(const Layer& layer, char* out) {
  if (layer.tool < 0) return int(std::strlen(std::strcpy(out, "0")));
  if (layer.tool == 0) return int(std::strlen(std::strcpy(out, "1")));
  char* p = out;
  *p++ = 't';
  p += formatInteger(layer.tool, 0, p);
  *p++ = '_';
  p += formatInteger(layer.count, 0, p);
  return int(p - out);
}

void follow(Pen& pen, const Record& r) {
  pen.lastRounded = false;
  switch (r.kind) {
    case RecordKind::kDefaultLayer: pen.layer = kDefaultLayer; break;
    case RecordKind::kToolLayer: pen.layer = {r.tool, r.count}; break;
    case RecordKind::kWhiteColour: pen.colour = kWhite; break;
    case RecordKind::kToolColour: pen.colour = r.tool; break;
    case RecordKind::kChainOpen:
    case RecordKind::kChainReopen:
      pen.lineOpen = true;
      pen.last = r.at;
      pen.lastDecimals = 2;
      break;
    case RecordKind::kChainPoint:
      // A point outside a LINE command draws nothing and is nothing's end.
      if (pen.lineOpen) pen.last = r.at, pen.lastDecimals = 2;
      break;
    case RecordKind::kChainRestart:
      pen.lineOpen = true;
      pen.last = r.at;
      pen.lastDecimals = 3;
      break;
    case RecordKind::kChainClose: pen.lineOpen = false; break;
    default: break;
  }
}

Drawn draw(Pen& pen, const Record& r, Element& e, Omission& o, bool angles) {
  switch (r.kind) {
    case RecordKind::kChainPoint: {
      if (!pen.lineOpen) return Drawn::kNothing;
      e.kind = Element::Kind::kLine;
      e.fromDecimals = static_cast<unsigned char>(pen.lastDecimals);
      e.from = pen.lastRounded ? pen.rounded : rounded(pen.last, pen.lastDecimals);
      e.to = rounded(r.at, 2);
      follow(pen, r);
      // The end is the next line's start.
      pen.rounded = e.to;
      pen.lastRounded = true;
      if (e.from.x == e.to.x && e.from.y == e.to.y && e.from.z == e.to.z) return Drawn::kNothing;
      double length = distance(e.to.x - e.from.x, e.to.y - e.from.y, e.to.z - e.from.z);
      if (!std::isfinite(length)) {
        omit(r, Omitted::kOutOfRange, e.from, o);
        return Drawn::kOmission;
      }
      break;
    }
    case RecordKind::kArc: {
      Point3 before = r.clockwise ? Point3{r.endX, r.endY, r.at.z} : r.at;
      ArcUnits units;
      const ArcUnits* exact = arcUnits(r.at.x, r.at.y, r.endX, r.endY, r.radius, units) ? &units : nullptr;
      if (!arcDrawable(r.at.x, r.at.y, r.endX, r.endY, r.radius, exact)) {
        omit(r, Omitted::kArcCannotBeDrawn, rounded(before, 2), o);
        return Drawn::kOmission;
      }
      if (!arcOf(r, exact, e, angles)) {
        omit(r, Omitted::kOutOfRange, rounded(before, 2), o);
        return Drawn::kOmission;
      }
      break;
    }
    case RecordKind::kNotDrawn:
      omit(r, omittedFor(r.reason), rounded(r.at, 2), o);
      return Drawn::kOmission;
    default:
      follow(pen, r);
      return Drawn::kNothing;
  }
  e.layer = pen.layer;
  e.colour = pen.colour;
  e.blockIndex = r.blockIndex;
  e.block = r.block;
  return Drawn::kElement;
}

}  // namespace trajecta::drawing

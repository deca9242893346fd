#include "drawing/figures.h"

#include <algorithm>
#include <cmath>

namespace trajecta::drawing {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

void widen(Extents& extents, double x, double y, double z) {
  if (!extents.any) {
    extents = {true, {x, y, z}, {x, y, z}};
    return;
  }
  extents.min = {std::min(extents.min.x, x), std::min(extents.min.y, y), std::min(extents.min.z, z)};
  extents.max = {std::max(extents.max.x, x), std::max(extents.max.y, y), std::max(extents.max.z, z)};
}

}  // namespace

double lengthOf(const Element& line) {
  return std::hypot(line.to.x - line.from.x, line.to.y - line.from.y, line.to.z - line.from.z);
}

double sweepOf(const Element& arc) {
  double sweep = arc.endAngle - arc.startAngle;
  return sweep <= 0 ? sweep + 360 : sweep;
}

void include(Extents& extents, const Element& e) {
  widen(extents, e.from.x, e.from.y, e.from.z);
  widen(extents, e.to.x, e.to.y, e.to.z);
  if (e.kind != Element::Kind::kArc) return;
  // The points at 0, 90, 180 and 270 degrees that the sweep passes.
  double sweep = sweepOf(e);
  for (int quarter = 0; quarter < 4; ++quarter) {
    double angle = 90.0 * quarter;
    double past = angle - e.startAngle;
    if (past < 0) past += 360;
    if (past > sweep) continue;
    double x = quarter == 0 ? e.centre.x + e.radius : quarter == 2 ? e.centre.x - e.radius : e.centre.x;
    double y = quarter == 1 ? e.centre.y + e.radius : quarter == 3 ? e.centre.y - e.radius : e.centre.y;
    widen(extents, x, y, e.centre.z);
  }
}

LayerFigures& Figures::current() {
  if (pen_.layer == kDefaultLayer) return default_;
  if (pen_.layer == kLayerZero) return zero_;
  return tool_;
}

void Figures::add(const Element& e) {
  double length;
  LayerFigures& layer = current();
  if (e.kind == Element::Kind::kLine) {
    length = lengthOf(e);
    ++layer.lines;
    ++total_.lines;
  } else {
    length = e.radius * sweepOf(e) * kRadiansPerDegree;
    ++layer.arcs;
    ++total_.arcs;
  }
  layer.length += length;
  total_.length += length;
  include(extents_, e);
}

void Figures::follow(const RecordBatch& batch) {
  Element element;
  Omission omission;
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    if (r.kind == RecordKind::kToolLayer) {
      if (toolMade_) toolLayers_.push(tool_);
      tool_ = {{r.tool, r.count}};
      toolMade_ = true;
    } else if (r.kind == RecordKind::kDefaultLayer && !defaultMade_) {
      defaultMade_ = true;
      defaultAt_ = toolLayers_.size() + toolMade_;
    }
    switch (draw(pen_, r, element, omission)) {
      case Drawn::kElement: add(element); break;
      case Drawn::kOmission: omissions_.push(omission); break;
      case Drawn::kNothing: break;
    }
  }
}

}  // namespace trajecta::drawing

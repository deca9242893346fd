#include "drawing/figures.h"

#include <algorithm>
#include <cmath>

namespace trajecta::drawing {

namespace {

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
  return distance(line.to.x - line.from.x, line.to.y - line.from.y, line.to.z - line.from.z);
}

double sweepOf(const Element& arc) {
  double half = distance(arc.to.x - arc.from.x, arc.to.y - arc.from.y, 0) / (2 * arc.radius);
  return 2 * std::asin(half < 1 ? half : 1);
}

void include(Extents& extents, const Element& e) {
  widen(extents, e.from.x, e.from.y, e.from.z);
  widen(extents, e.to.x, e.to.y, e.to.z);
  if (e.kind != Element::Kind::kArc) return;
  // The points at 0, 90, 180 and 270 degrees that the sweep passes: those
  // counter-clockwise from the start and clockwise from the end, the sweep
  // being half a turn at most.
  double sx = e.from.x - e.centre.x, sy = e.from.y - e.centre.y;
  double ex = e.to.x - e.centre.x, ey = e.to.y - e.centre.y;
  const double directions[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const auto& d : directions) {
    if (sx * d[1] - sy * d[0] < 0 || d[0] * ey - d[1] * ex < 0) continue;
    widen(extents, e.centre.x + d[0] * e.radius, e.centre.y + d[1] * e.radius, e.centre.z);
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
    length = e.radius * sweepOf(e);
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
    switch (draw(pen_, r, element, omission, false)) {
      case Drawn::kElement: add(element); break;
      case Drawn::kOmission: omissions_.push(omission); break;
      case Drawn::kNothing: break;
    }
  }
}

}  // namespace trajecta::drawing

/*
 * Adds up what the script draws: elements and path length by layer and in all, the extents, and
 * the blocks left out. make() draws one batch into the part of its slot, leaving the running
 * totals alone; write() waits for the batch's turn, and add() then merges the part. A batch may
 * begin in the middle of a layer, so make() notes layer changes and runs of elements as events,
 * and add() replays them in order against the layer in force.
 */
#include "drawing/figures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace trajecta::drawing {

namespace {

// A quarter point of an arc of finite centre and radius may lie beyond the
// largest double; the box then reaches the largest, so that it stays a box.
double bounded(double v) { return std::isfinite(v) ? v : std::copysign(DBL_MAX, v); }

void widen(Extents& extents, double x, double y, double z) {
  // The first point becomes both corners; widening the initial box instead would draw the origin
  // into it.
  if (!extents.any) {
    extents = {true, {x, y, z}, {x, y, z}};
    return;
  }
  extents.min = {std::min(extents.min.x, x), std::min(extents.min.y, y), std::min(extents.min.z, z)};
  extents.max = {std::max(extents.max.x, x), std::max(extents.max.y, y), std::max(extents.max.z, z)};
}

// Counts element `e`, `length` long, in `figures`.
void tally(LayerFigures& figures, const Element& e, double length) {
  ++(e.kind == Element::Kind::kLine ? figures.lines : figures.arcs);
  figures.length += length;
}

// Adds the elements and length of `part` to `figures`.
void addUp(LayerFigures& figures, const LayerFigures& part) {
  figures.lines += part.lines;
  figures.arcs += part.arcs;
  figures.length += part.length;
}

}  // namespace

double lengthOf(const Element& line) {
  return distance(line.to.x - line.from.x, line.to.y - line.from.y, line.to.z - line.from.z);
}

double sweepOf(const Element& arc) {
  // Half the chord over the radius is the sine of half the sweep: chord 10 and radius 10 give 0.5,
  // so 60 degrees. Rounded ends and radius can push the ratio just past 1, where asin has no
  // value, hence the limit of half a turn.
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
    // The two cross products ask whether the direction lies counter-clockwise from the start and
    // clockwise from the end. From (3,-4) to (3,4) about the origin, (1,0) gives 4 and 4, so the
    // box reaches x = 5, beyond both ends; (0,1) gives 3 and -3 and is skipped.
    if (sx * d[1] - sy * d[0] < 0 || d[0] * ey - d[1] * ex < 0) continue;
    widen(extents, bounded(e.centre.x + d[0] * e.radius), bounded(e.centre.y + d[1] * e.radius),
          e.centre.z);
  }
}

// The figures that elements now count towards. They change with layer_, so the reference is
// fetched anew for each run.
LayerFigures& Figures::current() {
  if (layer_ == kDefaultLayer) return default_;
  if (layer_ == kLayerZero) return zero_;
  return tool_;
}

void Figures::make(const RecordBatch& batch) {
  Part& part = parts_[batch.slot];
  // A batch holds at most as many elements' runs as layer records, and one
  // more.
  if (part.capacity < batch.count) {
    part.events = PooledArray<Event>(std::size_t(2 * batch.count + 1));
    part.omissions = PooledArray<Omission>(std::size_t(batch.count));
    if (keep_) part.kept = PooledArray<KeptElement>(std::size_t(batch.count));
    part.capacity = batch.count;
  }
  // Slots are used again with their arrays, so what an earlier batch left is dropped by resetting
  // the counts.
  part.eventCount = part.omissionCount = part.keptCount = 0;
  part.total = {};
  part.extents = {};
  Pen pen = startOf(batch);
  Event* run = nullptr;
  Element drawn;
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    if (r.kind == RecordKind::kToolLayer || r.kind == RecordKind::kDefaultLayer) {
      bool tool = r.kind == RecordKind::kToolLayer;
      part.events[part.eventCount++] = {tool ? Event::kToolLayer : Event::kDefaultLayer,
                                        {tool ? Layer{r.tool, r.count} : kDefaultLayer}};
      // The next element opens a new run. Layer, line, arc, layer, line thus become four events:
      // layer, run of two, layer, run of one.
      run = nullptr;
    }
    if (keep_ && r.kind == RecordKind::kLeftOut) {
      KeptElement& left = part.kept[part.keptCount++];
      left.record = k;
      left.leftOut = true;
      left.element.layer = pen.layer;
      left.element.colour = pen.colour;
      left.element.blockIndex = r.blockIndex;
      left.element.from = r.at;
      left.element.to = leftOutEnd(r);
    }
    // Kept, an element is drawn straight into its place.
    KeptElement* place = keep_ ? &part.kept[part.keptCount] : nullptr;
    Element& e = place != nullptr ? place->element : drawn;
    // The places for an element and an omission are offered before the outcome is known. A count
    // moves on only when its place was used; otherwise the next record gets the same place.
    switch (draw(pen, r, e, part.omissions[part.omissionCount], keep_)) {
      case Drawn::kElement: {
        if (place != nullptr) {
          place->record = k;
          // Set explicitly, as the place may still hold a left-out entry from an earlier batch.
          place->leftOut = false;
          ++part.keptCount;
        }
        if (run == nullptr) run = &(part.events[part.eventCount++] = {Event::kElements, {}});
        // An arc's length is its radius times its sweep in radians: radius 10 over half a turn
        // gives about 31.42.
        double length = e.kind == Element::Kind::kLine ? lengthOf(e) : e.radius * sweepOf(e);
        tally(run->figures, e, length);
        tally(part.total, e, length);
        include(part.extents, e);
        break;
      }
      case Drawn::kOmission: ++part.omissionCount; break;
      case Drawn::kNothing: break;
    }
  }
}

void Figures::add(const Part& part) {
  for (int k = 0; k < part.eventCount; ++k) {
    const Event& event = part.events[k];
    switch (event.kind) {
      case Event::kToolLayer:
        // tool_ holds the latest tool layer while it may still grow; it joins the list when the
        // next one begins. Before the first there is nothing to push.
        if (toolMade_) toolLayers_.push(tool_);
        tool_ = {event.figures.layer};
        toolMade_ = true;
        layer_ = tool_.layer;
        break;
      case Event::kDefaultLayer:
        // Notes how many tool layers came before the default layer's first use, the one still in
        // tool_ included: two in the list and one in progress give 3. Later returns to the default
        // layer add to the same figures.
        if (!defaultMade_) defaultAt_ = toolLayers_.size() + toolMade_;
        defaultMade_ = true;
        layer_ = kDefaultLayer;
        break;
      case Event::kElements: addUp(current(), event.figures); break;
    }
  }
  for (int k = 0; k < part.omissionCount; ++k) omissions_.push(part.omissions[k]);
  addUp(total_, part.total);
  // A part without elements has no box, and its zero corners would pull the origin in. Otherwise
  // adding both corners joins the two boxes.
  if (part.extents.any) {
    const Extents& box = part.extents;
    widen(extents_, box.min.x, box.min.y, box.min.z);
    widen(extents_, box.max.x, box.max.y, box.max.z);
  }
}

void Figures::write(const RecordBatch& batch, BatchTurn& turn) {
  // Must come before add(): events act on the layer the previous batch left, and omissions are
  // listed in the order they are pushed.
  turn.wait();
  add(parts_[batch.slot]);
}

}  // namespace trajecta::drawing

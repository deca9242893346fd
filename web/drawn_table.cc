/*
 * Turns each batch of records into rows of plain columns and passes them to a callback before the
 * next batch writes over them. drawFrom() has to come first, since write() reads its elements from
 * the figures stored there and calls the function stored there. Layer numbers are given out as
 * layers are first met and outlast the batches. layerIndexes() translates them at the end into
 * places in the figures' own list.
 */
#include "web/drawn_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/views.h"

namespace trajecta::web {

void DrawnTable::drawFrom(drawing::Figures& figures, HandOver handOver) {
  figures_ = &figures;
  handOver_ = handOver;
  figures.keepElements();
}

// The size of kind stands for all the element columns, so they must grow together. Growth at least
// doubles: from 100 rows, a need of 120 makes room for 200. The columns are thus often longer than
// a batch, and only the counts given to handOver_ tell which rows hold.
void DrawnTable::grow(std::size_t most) {
  if (kind.size() >= most) return;
  std::size_t room = std::max(most, 2 * kind.size());
  kind.resize(room);
  block.resize(room);
  layer.resize(room);
  colour.resize(room);
  for (Column<double>* v : {&top, &front, &side}) v->resize(4 * room);
  centre.resize(2 * room);
  radius.resize(room);
  sweep.resize(2 * room);
}

void DrawnTable::growBlocks(std::size_t most) {
  if (blockLine.size() >= most) return;
  std::size_t room = std::max(most, 2 * blockLine.size());
  blockLine.resize(room);
  blockColumn.resize(room);
  blockPosition.resize(3 * room);
}

void DrawnTable::write(const RecordBatch& batch, BatchTurn& turn) {
  turn.wait();
  growBlocks(std::size_t(batch.placeCount));
  for (int k = 0; k < batch.placeCount; ++k) {
    const BlockPlace& place = batch.places[k];
    std::size_t b = std::size_t(k);
    blockLine[b] = int(place.line);
    blockColumn[b] = place.column;
    blockPosition[3 * b] = place.position.x;
    blockPosition[3 * b + 1] = place.position.y;
    blockPosition[3 * b + 2] = place.position.z;
  }
  // The elements as the figures drew them; the columns grow to a batch's
  // records at most, in the first batches.
  int kept = 0;
  const drawing::KeptElement* drawn = figures_->keptOf(batch, kept);
  grow(std::size_t(kept));
  // Taken after grow(), which may move the columns' memory.
  double* views[drawing::kViews] = {top.data(), front.data(), side.data()};
  const double none = std::numeric_limits<double>::quiet_NaN();
  for (int k = 0; k < kept; ++k) {
    std::size_t n = std::size_t(k);
    const drawing::Element& e = drawn[k].element;
    const Record& r = batch.records[drawn[k].record];
    // Elements come in runs on one layer.
    if (!(std::size_t(lastMet_) < met_.size() && met_[std::size_t(lastMet_)] == e.layer)) {
      // For a new layer find() gives the end, whose index is the very number that push_back then
      // gives the layer.
      lastMet_ = int(std::find(met_.begin(), met_.end(), e.layer) - met_.begin());
      if (lastMet_ == int(met_.size())) met_.push_back(e.layer);
    }
    block[n] = e.blockIndex;
    layer[n] = lastMet_;
    colour[n] = e.colour;
    // A left-out move never counts as an arc, whatever its element's kind, so it gets a line's
    // centre, radius and sweep below.
    bool arc = !drawn[k].leftOut && e.kind == drawing::Element::Kind::kArc;
    if (drawn[k].leftOut) {
      // A move the drawing leaves out, from where the pen is.
      kind[n] = static_cast<unsigned char>(DrawnKind::kLeftOut);
      for (int v = 0; v < drawing::kViews; ++v) {
        double* ends = views[v] + 4 * n;
        drawing::project(drawing::View(v), e.from, ends[0], ends[1]);
        drawing::project(drawing::View(v), e.to, ends[2], ends[3]);
      }
    } else {
      kind[n] = static_cast<unsigned char>(!arc          ? DrawnKind::kLine
                                           : r.clockwise ? DrawnKind::kClockwiseArc
                                                         : DrawnKind::kCounterClockwiseArc);
      double* const ends[drawing::kViews] = {views[0] + 4 * n, views[1] + 4 * n, views[2] + 4 * n};
      drawing::viewEnds(e, r, ends);
    }
    if (arc) {
      centre[2 * n] = e.centre.x;
      centre[2 * n + 1] = e.centre.y;
      radius[n] = e.radius;
      // The DXF's angles, in radians: from the start's to the end's,
      // counter-clockwise.
      constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
      // An arc from 270 to 0 degrees turns by -270, which becomes a sweep of 90.
      double turned = e.endAngle - e.startAngle;
      sweep[2 * n] = e.startAngle * kRadiansPerDegree;
      sweep[2 * n + 1] = (turned < 0 ? turned + 360 : turned) * kRadiansPerDegree;
    } else {
      // Written for lines too, as the entries may still hold an earlier batch's arc, or nothing
      // defined when new.
      centre[2 * n] = centre[2 * n + 1] = none;
      radius[n] = 0;
      sweep[2 * n] = sweep[2 * n + 1] = 0;
    }
  }
  handOver_(*this, std::size_t(kept), std::size_t(batch.placeCount));
}

std::vector<int> DrawnTable::layerIndexes() const {
  std::vector<drawing::Layer> listed;
  figures_->forEachLayer([&listed](const drawing::LayerFigures& l) { listed.push_back(l.layer); });
  std::vector<int> index(met_.size());
  // With layers A and B met and B and C listed, the result is -1, 0.
  for (std::size_t m = 0; m < met_.size(); ++m) {
    std::size_t at = std::size_t(std::find(listed.begin(), listed.end(), met_[m]) - listed.begin());
    index[m] = at < listed.size() ? int(at) : -1;
  }
  return index;
}

}  // namespace trajecta::web

#include "web/drawn_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "html/html_writer.h"

namespace trajecta::web {

void DrawnTable::grow(std::size_t most) {
  if (kind.size() >= most) return;
  std::size_t room = std::max(most, 2 * kind.size());
  kind.resize(room);
  block.resize(room);
  layers_.resize(room);
  colour.resize(room);
  for (std::vector<double>* v : {&top, &front, &side}) v->resize(4 * room);
  centre.resize(2 * room);
  radius.resize(room);
  sweep.resize(2 * room);
}

void DrawnTable::write(const RecordBatch& batch, BatchTurn& turn) {
  turn.wait();
  for (int k = 0; k < batch.placeCount; ++k) {
    const BlockPlace& place = batch.places[k];
    blockLine.push_back(int(place.line));
    blockColumn.push_back(place.column);
    blockPosition.insert(blockPosition.end(), {place.position.x, place.position.y, place.position.z});
  }
  // Room for an element a record, written in place: the columns grow
  // once in a while, not in the loop, and are cut to the elements at the
  // end.
  grow(count_ + std::size_t(batch.count));
  std::size_t n = count_;
  double* views[html::kViews] = {top.data(), front.data(), side.data()};
  const double none = std::numeric_limits<double>::quiet_NaN();

  drawing::Pen pen = startOf(batch);
  drawing::Element e;
  drawing::Omission omission;
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    bool arc = false;
    if (r.kind == RecordKind::kLeftOut) {
      // A move the drawing leaves out, from where the pen is.
      Point3 from = r.at, to = leftOutEnd(r);
      kind[n] = static_cast<unsigned char>(DrawnKind::kLeftOut);
      block[n] = r.blockIndex;
      layers_[n] = pen.layer;
      colour[n] = pen.colour;
      const double ends[html::kViews][4] = {
          {from.x, from.y, to.x, to.y}, {from.x, from.z, to.x, to.z}, {from.y, from.z, to.y, to.z}};
      for (int v = 0; v < html::kViews; ++v) std::copy(ends[v], ends[v] + 4, views[v] + 4 * n);
    } else {
      if (drawing::draw(pen, r, e, omission) != drawing::Drawn::kElement) continue;
      arc = e.kind == drawing::Element::Kind::kArc;
      kind[n] = static_cast<unsigned char>(!arc          ? DrawnKind::kLine
                                           : r.clockwise ? DrawnKind::kClockwiseArc
                                                         : DrawnKind::kCounterClockwiseArc);
      block[n] = e.blockIndex;
      layers_[n] = e.layer;
      colour[n] = e.colour;
      for (int v = 0; v < html::kViews; ++v) html::viewEnds(html::View(v), e, r, views[v] + 4 * n);
    }
    centre[2 * n] = arc ? e.centre.x : none;
    centre[2 * n + 1] = arc ? e.centre.y : none;
    radius[n] = arc ? e.radius : 0;
    // The DXF's angles, in radians: from the start's to the end's,
    // counter-clockwise.
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
    double turned = e.endAngle - e.startAngle;
    sweep[2 * n] = arc ? e.startAngle * kRadiansPerDegree : 0;
    sweep[2 * n + 1] = arc ? (turned < 0 ? turned + 360 : turned) * kRadiansPerDegree : 0;
    ++n;
  }
  count_ = n;
}

void DrawnTable::numberLayers(drawing::Figures& figures) {
  std::vector<drawing::Layer> listed;
  figures.forEachLayer([&listed](const drawing::LayerFigures& l) { listed.push_back(l.layer); });
  // The columns cut to the elements.
  for (std::vector<double>* v : {&top, &front, &side}) v->resize(4 * count_);
  kind.resize(count_);
  block.resize(count_);
  layers_.resize(count_);
  colour.resize(count_);
  centre.resize(2 * count_);
  radius.resize(count_);
  sweep.resize(2 * count_);
  layer.clear();
  // The layer last found is tried first: elements come in runs of one.
  int last = 0;
  for (const drawing::Layer& mine : layers_) {
    int index = 0;
    if (last < int(listed.size()) && listed[std::size_t(last)] == mine) {
      index = last;
    } else {
      while (index < int(listed.size()) && !(listed[std::size_t(index)] == mine)) ++index;
      last = index;
    }
    layer.push_back(index < int(listed.size()) ? index : -1);
  }
}

}  // namespace trajecta::web

#include "web/drawn_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "html/html_writer.h"

namespace trajecta::web {

void DrawnTable::addLeftOut(const Record& r, const drawing::Pen& pen) {
  Point3 from = r.at, to = leftOutEnd(r);
  kind.push_back(static_cast<unsigned char>(DrawnKind::kLeftOut));
  block.push_back(r.blockIndex);
  layers_.push_back(pen.layer);
  colour.push_back(pen.colour);
  top.insert(top.end(), {from.x, from.y, to.x, to.y});
  front.insert(front.end(), {from.x, from.z, to.x, to.z});
  side.insert(side.end(), {from.y, from.z, to.y, to.z});
  const double none = std::numeric_limits<double>::quiet_NaN();
  centre.insert(centre.end(), {none, none});
  radius.push_back(0);
  sweep.insert(sweep.end(), {0.0, 0.0});
}

void DrawnTable::write(const RecordBatch& batch, BatchTurn& turn) {
  turn.wait();
  for (int k = 0; k < batch.placeCount; ++k) {
    const BlockPlace& place = batch.places[k];
    blockLine.push_back(int(place.line));
    blockColumn.push_back(place.column);
    blockPosition.insert(blockPosition.end(), {place.position.x, place.position.y, place.position.z});
  }
  // Room for an element a record, so that no column grows in the loop.
  std::size_t most = kind.size() + std::size_t(batch.count);
  if (kind.capacity() < most) {
    std::size_t room = std::max(most, 2 * kind.capacity());
    kind.reserve(room);
    block.reserve(room);
    layers_.reserve(room);
    colour.reserve(room);
    for (std::vector<double>* v : {&top, &front, &side}) v->reserve(4 * room);
    centre.reserve(2 * room);
    radius.reserve(room);
    sweep.reserve(2 * room);
  }
  std::vector<double>* views[html::kViews] = {&top, &front, &side};
  const double none = std::numeric_limits<double>::quiet_NaN();

  drawing::Pen pen = startOf(batch);
  drawing::Element e;
  drawing::Omission omission;
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    if (r.kind == RecordKind::kLeftOut) {
      addLeftOut(r, pen);
      continue;
    }
    // Without the angles, which cost the most: the start angle, for the
    // drawing, is taken below by the C library's atan2.
    if (drawing::draw(pen, r, e, omission, false) != drawing::Drawn::kElement) continue;
    bool arc = e.kind == drawing::Element::Kind::kArc;
    kind.push_back(static_cast<unsigned char>(!arc          ? DrawnKind::kLine
                                              : r.clockwise ? DrawnKind::kClockwiseArc
                                                            : DrawnKind::kCounterClockwiseArc));
    block.push_back(e.blockIndex);
    layers_.push_back(e.layer);
    colour.push_back(e.colour);
    for (int v = 0; v < html::kViews; ++v) {
      double ends[4];
      html::viewEnds(html::View(v), e, r, ends);
      views[v]->insert(views[v]->end(), ends, ends + 4);
    }
    centre.push_back(arc ? e.centre.x : none);
    centre.push_back(arc ? e.centre.y : none);
    radius.push_back(arc ? e.radius : 0);
    sweep.push_back(arc ? std::atan2(e.from.y - e.centre.y, e.from.x - e.centre.x) : 0);
    sweep.push_back(arc ? drawing::sweepOf(e) : 0);
  }
}

void DrawnTable::numberLayers(drawing::Figures& figures) {
  std::vector<drawing::Layer> listed;
  figures.forEachLayer([&listed](const drawing::LayerFigures& l) { listed.push_back(l.layer); });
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

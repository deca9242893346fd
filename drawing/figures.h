// The figures of a drawing, gathered as it is drawn: its layers with their
// elements and path lengths, the whole path, the extents, and the blocks
// that draw nothing. What the summary, the DXF's header and tables and the
// preview's legend show, the same numbers in all three.
#pragma once

#include "drawing/element.h"
#include "drawing/pen.h"
#include "engine/record_stream.h"
#include "platform/spool.h"

namespace trajecta::drawing {

// The elements on one layer and the length of their path.
struct LayerFigures {
  Layer layer;
  long long lines = 0;
  long long arcs = 0;
  // Lines' lengths in space and arcs' along the arc, in mm.
  double length = 0;
};

// The box around everything drawn; an arc counts whole, with the extreme
// points of its sweep. Always finite: an extreme point beyond the range of
// double counts as the largest double of its sign.
struct Extents {
  bool any = false;  // nothing is drawn: no box
  Point3 min;
  Point3 max;
};

// A line's length in space.
double lengthOf(const Element& line);
// The angle an arc sweeps counter-clockwise from its start to its end, the
// shorter way, in radians (more than 0, up to pi), from its chord and
// radius.
double sweepOf(const Element& arc);
// Widens `extents` to hold `element` whole.
void include(Extents& extents, const Element& element);

// An element as a batch draws it, or a move left out of the drawing
// (from element.from to element.to, with the layer, colour and block in
// force), and the record of the batch it comes from.
struct KeptElement {
  int record = 0;
  bool leftOut = false;
  Element element;
};

// Gathers the figures of the records it takes. The figures of a batch are
// made on any thread, from the pen that follow() noted at its start, and
// added to the drawing's in the order of the batches.
class Figures : public PenFollower {
 public:
  void make(const RecordBatch& batch) override;
  void write(const RecordBatch& batch, BatchTurn& turn) override;

  // Keeps what each batch draws, the arcs' angles with it, and the moves
  // it leaves out, for a writer of the same records that lists them: the
  // records are drawn once for both.
  void keepElements() { keep_ = true; }
  // What `batch` drew, in its order: `count` of them, kept from its make()
  // until the end of its writing.
  // REQUIRES: keepElements() before the records; `batch` made.
  const KeptElement* keptOf(const RecordBatch& batch, int& count) const {
    const Part& part = parts_[batch.slot];
    count = part.keptCount;
    return part.kept.get();
  }

  // The figures of the whole drawing.
  // REQUIRES: every record followed.
  const LayerFigures& total() const { return total_; }
  const Extents& extents() const { return extents_; }
  // Every layer the script makes, in the order it first makes them, each
  // once ("1" whenever it is made first; "0" only when something is drawn
  // on it).
  template <class Visit>
  void forEachLayer(Visit visit) {
    long long index = 0;
    auto defaultFirst = [&] {
      if (defaultMade_ && defaultAt_ == index) visit(default_);
    };
    if (zero_.lines + zero_.arcs > 0) visit(zero_);
    toolLayers_.forEach([&](const LayerFigures& layer) {
      defaultFirst();
      visit(layer);
      ++index;
    });
    if (toolMade_) {
      defaultFirst();
      visit(tool_);
      ++index;
    }
    defaultFirst();
  }
  // The layers forEachLayer visits.
  long long layerCount() const {
    return (zero_.lines + zero_.arcs > 0) + toolLayers_.size() + toolMade_ + defaultMade_;
  }
  // Every block that draws nothing, in their order.
  template <class Visit>
  void forEachOmission(Visit visit) {
    omissions_.forEach(visit);
  }
  long long omissionCount() const { return omissions_.size(); }

 private:
  // What a batch adds to the figures, in its order: a layer made, or
  // elements drawn on the layer in force.
  struct Event {
    enum Kind : unsigned char { kToolLayer, kDefaultLayer, kElements } kind;
    LayerFigures figures;  // the layer made, or what was drawn on it
  };
  // A batch's figures, made before its turn.
  struct Part {
    PooledArray<Event> events;
    PooledArray<Omission> omissions;
    PooledArray<KeptElement> kept;  // when keep_
    int capacity = 0;
    int eventCount = 0;
    int omissionCount = 0;
    int keptCount = 0;
    LayerFigures total;
    Extents extents;
  };

  // Adds a batch's part to the drawing's figures.
  void add(const Part& part);
  // The figures of the layer in force where the batches are added.
  LayerFigures& current();

  Part parts_[RecordStream::kMaxSlots];
  bool keep_ = false;
  Layer layer_ = kLayerZero;  // in force where the batches are added
  LayerFigures total_;
  Extents extents_;
  LayerFigures zero_{kLayerZero};
  LayerFigures default_{kDefaultLayer};
  bool defaultMade_ = false;
  long long defaultAt_ = 0;  // the tool layers made before "1"
  LayerFigures tool_;        // the tool layer last made
  bool toolMade_ = false;
  Spool<LayerFigures> toolLayers_;  // the tool layers before it
  Spool<Omission> omissions_;
};

}  // namespace trajecta::drawing

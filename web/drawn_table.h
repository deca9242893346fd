// The drawing as a page's own script takes it: every element the DXF and
// the preview page draw, with the numbers they draw it by, and the moves
// the drawing leaves out, as columns of plain arrays (one entry an
// element); and where each block starts in the program and where the
// reader stands after it. Gathered from the records and places of a
// conversion's first pass (with notes looked for, engine/notes.h), and
// handed over batch by batch: the columns hold one batch's rows at a
// time, so that the same few pages of memory take them all.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "drawing/figures.h"
#include "drawing/pen.h"

namespace trajecta::web {

// How an element is drawn.
enum class DrawnKind : unsigned char { kLine = 0, kClockwiseArc = 1, kCounterClockwiseArc = 2, kLeftOut = 3 };

// An allocator whose vectors grow without writing zeros into their new
// entries: every entry of a column is written once, in place.
template <class T>
struct Unfilled : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = Unfilled<U>;
  };
  Unfilled() = default;
  template <class U>
  Unfilled(const Unfilled<U>&) {}
  template <class U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(static_cast<Args&&>(args)...);
  }
};
template <class T>
using Column = std::vector<T, Unfilled<T>>;

class DrawnTable : public RecordWriter {
 public:
  // Takes the rows of the columns as they stand, `elements` elements and
  // `blocks` blocks, each time a batch is written.
  using HandOver = void (*)(const DrawnTable& table, std::size_t elements, std::size_t blocks);

  // Takes the elements as `figures` draws them (it keeps them from now
  // on), and hands each batch's rows to `handOver`.
  // REQUIRES: before the records; `figures` takes the same records.
  void drawFrom(drawing::Figures& figures, HandOver handOver);

  void write(const RecordBatch& batch, BatchTurn& turn) override;

  // The index, in the layers the figures list (in the order forEachLayer
  // visits them), of each layer that the rows handed over give by number
  // in `layer`; -1 for a layer that the list lacks (a move left out on
  // "0", having nothing drawn on it).
  // REQUIRES: every record written.
  std::vector<int> layerIndexes() const;

  // The rows of one batch.
  Column<unsigned char> kind;  // a DrawnKind
  Column<int> block;           // the block's index, in reading order
  Column<int> layer;           // by number, see layerIndexes()
  Column<int> colour;          // an AutoCAD colour index, or 256 for the layer's
  // The ends in each view in the direction the tool went, four numbers an
  // element: top (x, y), front (x, z), side (y, z); in the front and side
  // views an arc is the stretch its sweep covers.
  Column<double> top, front, side;
  // Arcs: the centre (x, y), the radius, the start angle (0 up to 2 pi)
  // and the sweep counter-clockwise to the end's angle, in radians, the
  // DXF's angles; NaN, 0 and 0 for a line.
  Column<double> centre;
  Column<double> radius;
  Column<double> sweep;

  // Each block's line (1-based) and column (0-based) in the program, and
  // the reader's position after it (x, y, z).
  Column<int> blockLine, blockColumn;
  Column<double> blockPosition;

 private:
  // Gives every element's column room for `most` elements, and every
  // block's for `most` blocks.
  void grow(std::size_t most);
  void growBlocks(std::size_t most);

  drawing::Figures* figures_ = nullptr;
  HandOver handOver_ = nullptr;
  // The layers met, in the order they are met: an element's layer is its
  // index here.
  std::vector<drawing::Layer> met_;
  int lastMet_ = 0;
};

}  // namespace trajecta::web

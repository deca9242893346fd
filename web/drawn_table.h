// The drawing as a page's own script takes it: every element the DXF and
// the preview page draw, with the numbers they draw it by, and the moves
// the drawing leaves out, as columns of plain arrays (one entry an
// element); and where each block starts in the program and where the
// reader stands after it. Gathered from the records and places of a
// conversion's first pass (with notes looked for, engine/notes.h).
#pragma once

#include <vector>

#include "drawing/figures.h"
#include "drawing/pen.h"

namespace trajecta::web {

// How an element is drawn.
enum class DrawnKind : unsigned char { kLine = 0, kClockwiseArc = 1, kCounterClockwiseArc = 2, kLeftOut = 3 };

class DrawnTable : public drawing::PenFollower {
 public:
  void write(const RecordBatch& batch, BatchTurn& turn) override;

  // Cuts the columns to the elements, and gives the elements' layers as
  // indexes into the layers the figures list (in the order forEachLayer
  // visits them); -1 for a move left out on a layer
  // that the list lacks, having nothing drawn on it ("0").
  // REQUIRES: every record written; `figures` of the same records.
  void numberLayers(drawing::Figures& figures);

  // The columns, whole once numberLayers is called.
  std::vector<unsigned char> kind;  // a DrawnKind
  std::vector<int> block;           // the block's index, in reading order
  std::vector<int> layer;           // after numberLayers
  std::vector<int> colour;          // an AutoCAD colour index, or 256 for the layer's
  // The ends in each view in the direction the tool went, four numbers an
  // element: top (x, y), front (x, z), side (y, z); in the front and side
  // views an arc is the stretch its sweep covers.
  std::vector<double> top, front, side;
  // Arcs: the centre (x, y), the radius, the start angle (0 up to 2 pi)
  // and the sweep counter-clockwise to the end's angle, in radians, the
  // DXF's angles; NaN, 0 and 0 for a line.
  std::vector<double> centre;
  std::vector<double> radius;
  std::vector<double> sweep;

  // Each block's line (1-based) and column (0-based) in the program, and
  // the reader's position after it (x, y, z).
  std::vector<int> blockLine, blockColumn;
  std::vector<double> blockPosition;

 private:
  // Gives every column room for `most` elements.
  void grow(std::size_t most);

  std::size_t count_ = 0;               // the elements in the columns
  std::vector<drawing::Layer> layers_;  // each element's, until numbered
};

}  // namespace trajecta::web

// A view of the drawing as SVG, written a batch of records at a time: the
// elements in groups of their layer and colour, in the top view those of
// the first kDetailedBlocks blocks each a path of its own with its block
// and hover text, all others merged into paths of their runs; the moves
// the drawing leaves out, dashed; and where the reader stands after each
// block. The text is made in the batch's room and written out, in the
// batch's turn, whenever the room is full.
#pragma once

#include "drawing/element.h"
#include "drawing/figures.h"
#include "drawing/views.h"
#include "engine/record_stream.h"
#include "html/page_text.h"
#include "platform/text_io.h"

namespace trajecta::html {

// The blocks shown one by one: each element of them with its hover text
// and its block, their text, and the steps of the slider. The elements of
// later blocks are drawn all the same, merged into one path for each run
// of a layer and colour, without hover text; the page says so.
constexpr long long kDetailedBlocks = 50000;

// Room for the text of one element in one view, or of one mark.
constexpr long kElementTextSize = 8192;

// Which elements have an arrow at their end, showing the direction of
// travel: one of every `everyBlocks` blocks, at least `from` mm long as its
// view shows it.
struct Arrows {
  long long everyBlocks = 1;
  double from = 0;
};

// The text of one batch in one view.
class SvgBatch {
 public:
  // Makes the text in `room` of `roomSize` bytes and writes it to `out` in
  // `turn`.
  // REQUIRES: roomSize >= 2 * kElementTextSize.
  SvgBatch(drawing::View view, const Arrows& arrows, char* room, long roomSize, TextOutput& out, BatchTurn& turn)
      : view_(view), arrows_(arrows), room_(room), roomSize_(roomSize), out_(out), turn_(turn) {}

  // Adds element `e`, drawn by record `r`, in the group of its layer and
  // colour.
  void add(const drawing::Element& e, const Record& r);
  // A move that the drawing leaves out, record `r`: dashed, outside the
  // layers' groups (its own check box hides it), with its block on hover.
  void leftOut(const Record& r);
  // Notes where the reader stands after each block of `places` shown one
  // by one, where it differs from the block before, in a
  // <metadata class="p"> of "block x y z" entries parted by ";".
  void places(const BlockPlace* places, int count);
  // Ends what is open and writes the rest.
  void finish();

 private:
  void detailed(const drawing::Element& e, const drawing::Travel& t);
  void merged(const drawing::Element& e, const drawing::Travel& t);
  void closeMerged(bool arrow = false);
  void closeGroup();
  void flush();
  bool hasArrow(const drawing::Element& e) const;

  drawing::View view_;
  const Arrows& arrows_;
  char* room_;
  long roomSize_;
  TextOutput& out_;
  BatchTurn& turn_;
  PageText text_{room_};
  bool groupOpen_ = false;
  drawing::Layer layer_;
  int colour_ = 0;
  int mergedCount_ = 0;
  drawing::ViewPoint last_;  // where the merged path's last element ends
  Point3 lastPlace_;         // the place last noted
};

// Ends the drawing of `view`, whose box is `box`, and writes its marks
// and closes it: the start point `start`, a white ring; where each block
// not drawn of `figures` came, a red dot over the ring with its block as
// hover text; the tool's place, which the page's script shows when the
// blocks are stepped through; and the scale bar at the lower right, where
// the start point seldom is, sized for the printed sheet at
// `paperPerDrawing` (the script sizes it again for the screen).
void writeViewMarks(drawing::View view, const drawing::ViewBox& box, double paperPerDrawing, const Point3& start,
                    drawing::Figures& figures, TextOutput& out);

}  // namespace trajecta::html

// The preview of the records: one self-contained HTML page (UTF-8) that any
// browser opens offline. The drawing is inline SVG, the same elements as
// the CAD draws from the drawing script, in the tools' colours: a top view
// (XY) and beside it the front (XZ) and side (YZ) views; then the program's
// text, block by block. The figures, the legend, the blocks not drawn and
// the reader's notes come first, from the figures and notes of an earlier
// pass; the moves the drawing leaves out are drawn dashed in the views.
// Everything a person reads is there without script; the page's script
// adds zoom, pan, the layers' check boxes, the link between elements,
// blocks and notes, the notes marked in the text, and stepping through the
// blocks with the tool where the reader stands.
//
// The page is written in one go, as the records stream past once for each
// view: beginPage, then for each view beginView, the records, finishView;
// then the program's text and finishPage. Nothing of the drawing is kept in
// memory: each batch's text is made in a room of its own, as the DXF's is.
#pragma once

#include "cut/cut_writer.h"
#include "cut/height_field.h"
#include "drawing/figures.h"
#include "drawing/pen.h"
#include "drawing/views.h"
#include "engine/note_list.h"
#include "engine/point.h"
#include "engine/record_stream.h"
#include "html/svg_writer.h"
#include "platform/buffer_pool.h"
#include "platform/text_io.h"

namespace trajecta::html {

// The page's views are the drawing's, in their order.
using drawing::kViews;
using drawing::View;

// What the page says of its program besides the drawing.
struct PageInfo {
  const char* name = "";  // the program's file name, in the system's encoding
  long long blocks = 0;   // the blocks read
  Point3 start;           // the start point of the path
  bool colourByTool = false;
  // The stock as the program leaves it, for a fourth view after the three
  // (html/cut_view.h), or none.
  const cut::HeightField* cut = nullptr;
  // Its figures and notes, for the page's lists, or none.
  cut::CutWriter* cutWriter = nullptr;
};

// A writer of the page to `out`, which only it writes to from beginPage()
// to finishPage().
class HtmlWriter : public drawing::PenFollower {
 public:
  // Room for a batch's text; a batch of longer text is written in pieces.
  static constexpr long kBatchText = 1 << 19;
  // The room of a first, small batch.
  static constexpr long kFirstText = 1 << 15;

  explicit HtmlWriter(TextOutput& out) : out_(out) {}

  // Writes the page's head, its style, the figures, the legend, the
  // blocks not drawn and the reader's notes, from `figures` and `notes` (of
  // a pass that noted `leftOut` moves left out of the drawing), and opens
  // the drawing.
  // REQUIRES: `figures` and `notes` have followed every record of the program.
  void beginPage(const PageInfo& info, drawing::Figures& figures, NoteList& notes, long long leftOut = 0);
  // Opens the SVG of `view`; the records that stream next are drawn in it.
  // REQUIRES: beginPage called, the views in their order.
  void beginView(View view);
  // Draws the batch's elements in the view, and its moves left out of the
  // drawing, dashed (their blocks in data-m); in the top view it also notes where the reader stands
  // after each block shown one by one whose place differs from the one
  // before it (for the slider's tool mark), in a <metadata class="p"> of
  // "block x y z" entries parted by ";".
  void write(const RecordBatch& batch, BatchTurn& turn) override;
  // Marks the start point and the blocks not drawn in the view and closes
  // it.
  // REQUIRES: every record of the view written.
  void finishView(drawing::Figures& figures);
  // Writes the program's text, the blocks as `in` reads them (the engine's
  // rules: a block is a line of up to 98 characters), those of the first
  // kDetailedBlocks; gives the blocks read, every one of them counted.
  // REQUIRES: the last view finished.
  long long writeProgramText(TextInput& in);
  // Writes the page's script and ends the page.
  void finishPage();

 private:
  // Writes `size` bytes of page text, through the output's buffer: every
  // line ended by CR LF, as in every file the converter writes.
  void put(const char* text, long size) { out_.write(text, size); }
  template <std::size_t N>
  void put(const char (&text)[N]) {
    put(text, long(N - 1));
  }
  void putFixed(double value, int decimals);
  void putInteger(long long value);
  void writeStyle();

  TextOutput& out_;
  PageInfo info_;
  View view_ = View::kTop;
  drawing::ViewBox boxes_[kViews];  // the views' boxes, in their order
  int printLayout_ = 0;    // the printed sheet's layout of the views
  Arrows arrows_;
  double printScale_ = 1;  // paper mm per drawing mm on the printed sheet
  long long leftOut_ = 0;  // moves left out of the drawing
  BatchRooms rooms_{kFirstText, kBatchText};
};

}  // namespace trajecta::html

// The DXF drawing of the records: DXF R12 (AC1009), ASCII, CR LF line ends,
// which every CAD reads, AutoCAD R14 among them. The same elements as the
// CAD draws from the drawing script, entity for entity, in its order.
#pragma once

#include "drawing/figures.h"
#include "drawing/pen.h"
#include "engine/record_stream.h"
#include "platform/buffer_pool.h"
#include "platform/text_io.h"

namespace trajecta::dxf {

// Room for the text of any one entity.
constexpr long kEntityTextSize = 4096;

// Writes the DXF text of `element` into `out`: a LINE or an ARC entity on
// its layer, in its colour; gives the length.
// REQUIRES: `out` has room for kEntityTextSize bytes.
long formatEntity(const drawing::Element& element, char* out);

// A writer of the DXF drawing to `out`, which only it writes to from
// begin() to finish(). Its header and tables come first, so it needs the
// drawing's figures before it takes the records: those of an earlier
// pass over the same records.
class DxfWriter : public drawing::PenFollower {
 public:
  // Room for a batch's text; a batch of longer entities is written in
  // pieces.
  static constexpr long kBatchText = 1 << 19;
  // The room of a first, small batch.
  static constexpr long kFirstText = 1 << 15;

  explicit DxfWriter(TextOutput& out) : out_(out) {}

  // Writes the header, with the drawing's extents, the tables, with a
  // layer for "0" and for every layer of `figures`, and the beginning of
  // the entities.
  // REQUIRES: before the records stream.
  void begin(drawing::Figures& figures);
  void make(const RecordBatch& batch) override;
  void write(const RecordBatch& batch, BatchTurn& turn) override;
  // Ends the entities and the file.
  // REQUIRES: every record written.
  void finish();

 private:
  // The entity of a record, if it draws one, from the pen before it.
  static long format(const Record& record, drawing::Pen& pen, char* out);

  TextOutput& out_;
  BatchText<drawing::Pen> text_{kFirstText, kBatchText, kEntityTextSize};
};

}  // namespace trajecta::dxf

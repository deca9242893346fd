// The CAD drawing the script, one record at a time: the layer and colour
// in force and the LINE command running, and what each record draws.
#pragma once

#include "drawing/element.h"
#include "engine/record_stream.h"
#include "engine/records.h"

namespace trajecta::drawing {

// What the CAD holds between two commands of the script.
struct Pen {
  Layer layer = kLayerZero;
  int colour = kByLayer;
  bool lineOpen = false;
  // The last point of the running LINE command, as its record holds it,
  // and the decimals the script writes it with.
  Point3 last;
  int lastDecimals = 2;
  // `last` as the script writes it, when lastRounded: kept by draw() for
  // the line that starts there.
  Point3 rounded;
  bool lastRounded = false;
};

// What a record drew.
enum class Drawn { kNothing, kElement, kOmission };

// Moves `pen` past `record`, drawing nothing: the cheap way to follow the
// records up to where the drawing of a later one begins.
void follow(Pen& pen, const Record& record);

// Moves `pen` past `record` and gives what it draws: an element into
// `element`, or, for a block that draws nothing (reported by the converter,
// an arc the CAD cannot draw from the script's values, or a number out of
// range), an omission into `omission`. Without `angles`, an arc's angles
// are left out (they cost the most, and only a drawing's writers need
// them).
Drawn draw(Pen& pen, const Record& record, Element& element, Omission& omission, bool angles = true);

// A writer of the records that draws each batch on any thread: it follows
// the pen through the batches in their order and keeps where each batch's
// drawing begins.
class PenFollower : public RecordWriter {
 public:
  bool follows() const override { return true; }
  void follow(const RecordBatch& batch) override {
    starts_[batch.slot] = pen_;
    for (int k = 0; k < batch.count; ++k) drawing::follow(pen_, batch.records[k]);
  }

 protected:
  // The pen where the drawing of `batch` begins.
  // REQUIRES: `batch` followed.
  const Pen& startOf(const RecordBatch& batch) const { return starts_[batch.slot]; }
  // Starts the pen again, for records streamed anew.
  void restartPen() { pen_ = {}; }

 private:
  Pen pen_;
  Pen starts_[RecordStream::kMaxSlots];
};

}  // namespace trajecta::drawing

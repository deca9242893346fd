// The notes of a whole program, kept as the batches pass.
#pragma once

#include "engine/notes.h"
#include "engine/record_stream.h"
#include "platform/spool.h"

namespace trajecta {

// A writer that keeps the notes of the batches, in their order, in
// constant memory: beyond a few hundred they are spooled to a scratch file.
class NoteList : public RecordWriter {
 public:
  // The notes of one line beyond those kept, by line.
  struct LeftOut {
    long long line = 0;
    long long count = 0;
  };

  // Keeps at most `most` notes of any one line (every note for 0, as
  // before), and counts the rest by line: a line of megabytes can have
  // millions. Of the first `most` notes none is left out.
  // REQUIRES: before the first batch.
  void keepPerLine(int most) { perLine_ = most; }

  void write(const RecordBatch& batch, BatchTurn& turn) override {
    if (batch.noteCount == 0) return;
    turn.wait();
    for (int k = 0; k < batch.noteCount; ++k) {
      const Note& note = batch.notes[k];
      if (perLine_ > 0) {
        if (note.line != line_) line_ = note.line, ofLine_ = 0;
        if (++ofLine_ > perLine_) {
          leaveOut(note.line);
          continue;
        }
      }
      notes_.push(note);
    }
  }
  // Every note, those left out too.
  long long count() const { return notes_.size() + leftOutCount_; }
  // Calls visit(note) for every note kept, in their order.
  template <class Visit>
  void forEach(Visit visit) {
    notes_.forEach(visit);
  }
  // Calls visit(leftOut) for every line with notes left out, in order.
  template <class Visit>
  void forEachLeftOut(Visit visit) {
    if (leftOutCount_ > 0) {
      leftOut_.forEach(visit);
      visit(last_);
    }
  }

 private:
  void leaveOut(long long line) {
    if (leftOutCount_ > 0 && last_.line != line) leftOut_.push(last_), last_ = {};
    last_.line = line;
    ++last_.count;
    ++leftOutCount_;
  }

  Spool<Note> notes_;
  int perLine_ = 0;
  long long line_ = 0;
  int ofLine_ = 0;
  // The lines with notes left out before the last one's, and the last.
  Spool<LeftOut> leftOut_;
  LeftOut last_;
  long long leftOutCount_ = 0;
};

}  // namespace trajecta

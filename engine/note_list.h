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
  void write(const RecordBatch& batch, BatchTurn& turn) override {
    if (batch.noteCount == 0) return;
    turn.wait();
    for (int k = 0; k < batch.noteCount; ++k) notes_.push(batch.notes[k]);
  }
  long long count() const { return notes_.size(); }
  // Calls visit(note) for every note, in their order.
  template <class Visit>
  void forEach(Visit visit) {
    notes_.forEach(visit);
  }

 private:
  Spool<Note> notes_;
};

}  // namespace trajecta

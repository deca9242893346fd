// The drawing script on its way to its file. Records are gathered in
// batches; a batch's text is made and written in the order of the records,
// by the caller's thread at once, or, once a script has grown beyond one
// batch, by worker threads while the caller goes on with the next batch.
// Either way the file gets the same bytes.
#pragma once

#include <memory>

#include "platform/batch_queue.h"
#include "platform/buffer_pool.h"
#include "platform/text_io.h"
#include "script/records.h"

namespace trajecta {

class ScriptStream {
 public:
  // Records in one batch.
  static constexpr int kBatchRecords = 2048;
  // Room for a batch's text. A batch of real records fits it several times
  // over; one of longer records is written in pieces.
  static constexpr long kBatchText = 1 << 18;
  // The room of a first batch at first, in records and text: a small
  // script needs no more, and grows it to a whole batch only when it has
  // more.
  static constexpr int kFirstRecords = 64;
  static constexpr long kFirstText = 1 << 14;
  // Batches in the ring: one being filled, the others being made or
  // written.
  static constexpr int kSlots = 4;
  // The most worker threads a stream starts.
  static constexpr int kMaxWorkers = 3;

  ScriptStream() = default;
  ~ScriptStream();
  ScriptStream(const ScriptStream&) = delete;
  ScriptStream& operator=(const ScriptStream&) = delete;

  // Takes the output, which only the stream writes to until finish(). The
  // batches' room is allocated as they are filled: a script of a few
  // records takes a few kilobytes, one beyond a batch the whole ring.
  // REQUIRES: not begun, or finished.
  void begin(TextOutput& out);
  // Notes one record.
  // REQUIRES: begin() called.
  void add(const ScriptRecord& record) {
    Batch& batch = *filling_;
    batch.records[batch.count++] = record;
    if (batch.count == batch.capacity) submit();
  }
  // Writes every record noted to the output and stops the workers.
  void finish();

  // How many workers a script beyond one batch gets: kMaxWorkers, fewer
  // on a machine of fewer cores, 0 to make and write every batch on the
  // caller's thread.
  int workers = defaultWorkers();
  // Records in a batch: kBatchRecords, fewer only for tests that want many
  // batches of a small script.
  // REQUIRES: 1 <= batchRecords <= kBatchRecords, set before begin().
  int batchRecords = kBatchRecords;

 private:
  // Records and the room for their text; no room until first filled. A
  // cache line of its own: the threads fill and write neighbouring batches
  // at once.
  struct alignas(64) Batch {
    int count = 0;
    int capacity = 0;
    long textSize = 0;
    PooledArray<ScriptRecord> records;
    PooledArray<char> text;
  };

  static int defaultWorkers();
  // Gives `batch` room for `capacity` records and `textSize` bytes of
  // text, keeping the records it holds.
  static void grow(Batch& batch, int capacity, long textSize);
  // Takes the batch of `number` to fill, with room for a whole batch (or
  // a first batch's, for the first).
  void fillSlot(long number);
  // Grows a full first batch, or hands the full batch on and takes the
  // next one to fill.
  void submit();
  // A worker: makes and writes batches in turn until the queue is closed.
  void work();
  // Makes the batch's text and writes it, calling waitTurn(number) once
  // before its first piece is written, when there is a queue.
  void writeBatch(Batch& batch, long number);
  Batch& slot(long number) { return batches_[number % kSlots]; }

  TextOutput* out_ = nullptr;
  std::unique_ptr<Batch[]> batches_;
  Batch* filling_ = nullptr;
  std::unique_ptr<BatchQueue> queue_;
  ThreadGroup threads_;
  int running_ = 0;  // workers started: 0 while this thread writes
  bool triedWorkers_ = false;
};

}  // namespace trajecta

// The drawing script on its way to its file. Records are gathered in
// batches; a batch's text is made and written in the order of the records,
// by the caller's thread at once, or, once a script has grown beyond one
// batch, by worker threads while the caller goes on with the next batch.
// Either way the file gets the same bytes.
#pragma once

#include <memory>
#include <thread>

#include "platform/batch_queue.h"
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
  // Batches in the ring: one being filled, the others being made or
  // written.
  static constexpr int kSlots = 4;
  // The most worker threads a stream starts.
  static constexpr int kMaxWorkers = 3;

  ScriptStream() = default;
  ~ScriptStream();
  ScriptStream(const ScriptStream&) = delete;
  ScriptStream& operator=(const ScriptStream&) = delete;

  // Takes the ring of batches (allocated here, before any record) and the
  // output, which only the stream writes to until finish().
  // REQUIRES: not begun, or finished.
  void begin(TextOutput& out);
  // Notes one record.
  // REQUIRES: begin() called.
  void add(const ScriptRecord& record) {
    Batch& batch = *filling_;
    batch.records[batch.count++] = record;
    if (batch.count == kBatchRecords) submit();
  }
  // Writes every record noted to the output and stops the workers.
  void finish();

  // How many workers a script beyond one batch gets: kMaxWorkers, fewer
  // on a machine of fewer cores, 0 to make and write every batch on the
  // caller's thread.
  int workers = defaultWorkers();

 private:
  struct Batch {
    int count;
    ScriptRecord records[kBatchRecords];
    char text[kBatchText];
  };

  static int defaultWorkers();
  // Hands the full batch on and takes the next one to fill.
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
  std::thread threads_[kMaxWorkers];
  int running_ = 0;  // workers started: 0 while this thread writes
  bool triedWorkers_ = false;
};

}  // namespace trajecta

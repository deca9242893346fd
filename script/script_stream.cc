#include "script/script_stream.h"

namespace trajecta {

ScriptStream::~ScriptStream() { finish(); }

int ScriptStream::defaultWorkers() {
  // The caller's thread and, when the input is read ahead, the reader's
  // have a core each; the workers share the rest.
  int cores = int(std::thread::hardware_concurrency());
  int rest = cores - 2;
  return rest < 1 ? (cores > 1 ? 1 : 0) : (rest < kMaxWorkers ? rest : kMaxWorkers);
}

void ScriptStream::begin(TextOutput& out) {
  out_ = &out;
  // Not value-initialised: the texts are touched only as far as they are
  // written, so the memory used follows what the batches hold.
  batches_.reset(new Batch[kSlots]);
  queue_ = std::make_unique<BatchQueue>(kSlots);
  filling_ = &slot(queue_->nextToFill());
  filling_->count = 0;
}

void ScriptStream::writeBatch(Batch& batch, long number) {
  bool myTurn = running_ == 0;
  long size = 0;
  for (int k = 0; k < batch.count; ++k) {
    if (kBatchText - size < kRecordTextSize) {
      // A batch of long numbers: what is made goes out first.
      if (!myTurn) queue_->waitTurn(number);
      myTurn = true;
      out_->writeStored(batch.text, size);
      size = 0;
    }
    size += formatRecord(batch.records[k], batch.text + size);
  }
  if (!myTurn) queue_->waitTurn(number);
  out_->writeStored(batch.text, size);
}

void ScriptStream::submit() {
  if (!triedWorkers_) {
    // Fewer workers than asked for still share the work; none leaves it
    // to this thread.
    triedWorkers_ = true;
    running_ = startThreads(threads_, workers < kMaxWorkers ? workers : kMaxWorkers,
                            [this] { work(); });
  }
  if (running_ == 0) {
    // One thread: the batch is written now and filled again.
    writeBatch(*filling_, 0);
    filling_->count = 0;
    return;
  }
  queue_->publish();
  filling_ = &slot(queue_->nextToFill());
  filling_->count = 0;
}

void ScriptStream::work() {
  for (long number = queue_->take(); number >= 0; number = queue_->take()) {
    writeBatch(slot(number), number);
    queue_->release();
  }
}

void ScriptStream::finish() {
  if (out_ == nullptr) return;
  if (running_ == 0) {
    if (filling_->count > 0) writeBatch(*filling_, 0);
  } else {
    if (filling_->count > 0) queue_->publish();
    queue_->close();
    for (int k = 0; k < running_; ++k) threads_[k].join();
  }
  running_ = 0;
  triedWorkers_ = false;
  filling_ = nullptr;
  out_ = nullptr;
  batches_.reset();
}

}  // namespace trajecta

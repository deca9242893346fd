#include "script/script_stream.h"

#include <algorithm>

namespace trajecta {

ScriptStream::~ScriptStream() { finish(); }

int ScriptStream::defaultWorkers() {
  // The caller's thread and, when the input is read ahead, the reader's
  // have a core each; the workers share the rest.
  int cores = processorCount();
  int rest = cores - 2;
  return rest < 1 ? (cores > 1 ? 1 : 0) : (rest < kMaxWorkers ? rest : kMaxWorkers);
}

void ScriptStream::begin(TextOutput& out) {
  out_ = &out;
  batches_ = std::make_unique<Batch[]>(kSlots);
  queue_ = std::make_unique<BatchQueue>(kSlots);
  fillSlot(queue_->nextToFill());
}

void ScriptStream::grow(Batch& batch, int capacity, long textSize) {
  // Not initialised: the texts are touched only as far as they are
  // written, so the memory used follows what the batches hold.
  PooledArray<ScriptRecord> records{size_t(capacity)};
  std::copy(batch.records.get(), batch.records.get() + batch.count, records.get());
  batch.records = std::move(records);
  batch.text = PooledArray<char>(size_t(textSize));
  batch.capacity = capacity;
  batch.textSize = textSize;
}

void ScriptStream::fillSlot(long number) {
  filling_ = &slot(number);
  filling_->count = 0;
  if (filling_->capacity == 0) {
    if (number == 0 && kFirstRecords < batchRecords) {
      grow(*filling_, kFirstRecords, kFirstText);
    } else {
      grow(*filling_, batchRecords, kBatchText);
    }
  }
}

void ScriptStream::writeBatch(Batch& batch, long number) {
  bool myTurn = running_ == 0;
  long size = 0;
  for (int k = 0; k < batch.count; ++k) {
    if (batch.textSize - size < kRecordTextSize) {
      // A batch of long numbers: what is made goes out first.
      if (!myTurn) queue_->waitTurn(number);
      myTurn = true;
      out_->writeStored(batch.text.get(), size);
      size = 0;
    }
    size += formatRecord(batch.records[k], batch.text.get() + size);
  }
  if (!myTurn) queue_->waitTurn(number);
  out_->writeStored(batch.text.get(), size);
}

void ScriptStream::submit() {
  if (filling_->capacity < batchRecords) {
    grow(*filling_, batchRecords, kBatchText);
    return;
  }
  if (!triedWorkers_) {
    // Fewer workers than asked for still share the work; none leaves it
    // to this thread.
    triedWorkers_ = true;
    running_ = threads_.start(workers < kMaxWorkers ? workers : kMaxWorkers, [this] { work(); });
  }
  if (running_ == 0) {
    // One thread: the batch is written now and filled again.
    writeBatch(*filling_, 0);
    filling_->count = 0;
    return;
  }
  queue_->publish();
  fillSlot(queue_->nextToFill());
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
    threads_.join();
  }
  running_ = 0;
  triedWorkers_ = false;
  filling_ = nullptr;
  out_ = nullptr;
  batches_.reset();
}

}  // namespace trajecta

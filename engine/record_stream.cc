#include "engine/record_stream.h"

#include <algorithm>

namespace trajecta {

RecordStream::~RecordStream() { finish(); }

int RecordStream::workersFor(int most) {
  // The caller's thread and, when the input is read ahead, the reader's
  // have a core each; the workers share the rest.
  int cores = processorCount();
  int rest = cores - 2;
  return rest < 1 ? (cores > 1 ? 1 : 0) : (rest < most ? rest : most);
}

void RecordStream::begin() {
  following_ = false;
  for (int k = 0; k < writerCount_; ++k) following_ = following_ || writers_[k]->follows();
  batches_ = std::make_unique<Batch[]>(std::size_t(slots));
  queue_ = std::make_unique<BatchQueue>(slots);
  blockIndex_ = 0;
  noted_ = 0;
  fillSlot(queue_->nextToFill());
}

void RecordStream::grow(Batch& batch, int capacity) {
  // Not initialised: records are written before they are read.
  PooledArray<Record> records{size_t(capacity)};
  std::copy(batch.records.get(), batch.records.get() + batch.count, records.get());
  batch.records = std::move(records);
  batch.capacity = capacity;
}

void RecordStream::fillSlot(long number) {
  filling_ = &slot(number);
  filling_->count = filling_->noteCount = filling_->placeCount = 0;
  if (filling_->capacity == 0) grow(*filling_, number == 0 && kFirstRecords < batchRecords ? kFirstRecords : batchRecords);
}

void RecordStream::writeBatch(Batch& batch, long number, bool held) {
  RecordBatch records{batch.records.get(), batch.count, slotOf(number), batch.notes.get(), batch.noteCount,
                      batch.places.get(), batch.placeCount};
  if (following_) {
    if (!held) queue_->waitToFollow(number);
    for (int k = 0; k < writerCount_; ++k) writers_[k]->follow(records);
    if (!held) queue_->followed();
  }
  for (int k = 0; k < writerCount_; ++k) writers_[k]->make(records);
  BatchTurn turn(queue_.get(), number, held);
  for (int k = 0; k < writerCount_; ++k) writers_[k]->write(records, turn);
  turn.wait();  // the batches are released in their order
}

void RecordStream::submit() {
  if (filling_->capacity < batchRecords) {
    grow(*filling_, batchRecords);
    return;
  }
  handOn();
}

void RecordStream::addNote(const Note& note) {
  Batch& batch = *filling_;
  if (batch.notes.get() == nullptr) batch.notes = PooledArray<Note>(kBatchNotes);
  Note& added = batch.notes[batch.noteCount++] = note;
  added.blockIndex = blockIndex_;
  if (batch.noteCount == kBatchNotes) handOn();
}

void RecordStream::addPlace(const BlockPlace& place) {
  Batch& batch = *filling_;
  if (batch.places.get() == nullptr) batch.places = PooledArray<BlockPlace>(kBatchPlaces);
  BlockPlace& added = batch.places[batch.placeCount++] = place;
  added.blockIndex = blockIndex_;
  if (batch.placeCount == kBatchPlaces) handOn();
}

void RecordStream::handOn() {
  noted_ += filling_->count;
  if (!triedWorkers_) {
    // Fewer workers than asked for still share the work; none leaves it
    // to this thread.
    triedWorkers_ = true;
    // No more than batches can be in flight beside the one being filled.
    int wanted = workers < kMaxWorkers ? workers : kMaxWorkers;
    running_ = threads_.start(wanted < slots - 1 ? wanted : slots - 1, [this] { work(); });
  }
  if (running_ == 0) {
    // One thread: the batch is written now and filled again.
    writeBatch(*filling_, 0, true);
    filling_->count = filling_->noteCount = filling_->placeCount = 0;
    return;
  }
  queue_->publish();
  fillSlot(queue_->nextToFill());
}

void RecordStream::work() {
  for (long number = queue_->take(); number >= 0; number = queue_->take()) {
    writeBatch(slot(number), number, false);
    queue_->release();
  }
}

void RecordStream::finish() {
  if (filling_ == nullptr) return;
  noted_ += filling_->count;
  if (running_ == 0) {
    if (!filling_->empty()) writeBatch(*filling_, 0, true);
  } else {
    if (!filling_->empty()) queue_->publish();
    queue_->close();
    threads_.join();
  }
  filling_->count = filling_->noteCount = filling_->placeCount = 0;
  running_ = 0;
  triedWorkers_ = false;
  filling_ = nullptr;
  batches_.reset();
}

}  // namespace trajecta

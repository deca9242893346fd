#include "engine/block_stream.h"

#include <cstring>

#include "engine/converter.h"

namespace trajecta {

BlockStream::~BlockStream() { finish(); }

int BlockStream::defaultFinders() {
  int cores = processorCount();
  if (cores < 2) return 0;
  return cores < 6 ? 1 : kMaxFinders;
}

void BlockStream::begin(TextInput& in) {
  in_ = &in;
  batches_ = std::make_unique<Batch[]>(kSlots);
  queue_ = std::make_unique<BatchQueue>(kSlots);
  ended_ = started_ = using_ = false;
  alone_ = true;
  running_ = 0;
}

void BlockStream::grow(Batch& batch, int capacity) {
  // Not initialised: the G numbers are touched only as far as they are
  // written.
  PooledArray<char[kBlockTextSize]> text{size_t(capacity)};
  if (batch.count > 0) std::memcpy(text.get(), batch.text.get(), size_t(batch.count) * kBlockTextSize);
  batch.text = std::move(text);
  batch.words = PooledArray<BlockWords>(size_t(capacity));
  batch.gNumbers = PooledArray<int>(size_t(capacity) * kMaxGWords);
  batch.capacity = capacity;
}

bool BlockStream::fill() {
  long number = queue_->nextToFill();
  if (number < 0) return false;
  Batch& batch = slot(number);
  batch.count = 0;
  if (batch.capacity == 0) grow(batch, number == 0 && kFirstBlocks < batchBlocks ? kFirstBlocks : batchBlocks);
  int count = 0;
  for (;;) {
    if (count == batch.capacity) {
      if (count == batchBlocks) break;
      batch.count = count;  // the lines that grow() keeps
      grow(batch, batchBlocks);
    }
    if (!in_->readLine(batch.text[count])) break;
    ++count;
  }
  batch.count = count;
  if (count > 0) queue_->publish();
  if (count < batchBlocks) {
    queue_->close();
    return false;
  }
  return true;
}

bool BlockStream::findWords() {
  long number = queue_->take();
  if (number < 0) return false;
  Batch& batch = slot(number);
  int used = 0;
  for (int k = 0; k < batch.count; ++k) {
    BlockWords& words = batch.words[k];
    Converter::readWords(batch.text[k], words, batch.gNumbers.get() + used);
    words.gFirst = static_cast<unsigned short>(used);
    used += words.gCount;
  }
  queue_->worked(number);
  return true;
}

const BlockStream::Batch* BlockStream::next() {
  if (using_) queue_->release();
  using_ = false;
  if (!reading_ && !ended_) ended_ = !fill();
  if (running_ == 0) findWords();
  if (!started_ && !ended_ && finders > 0) {
    // Each part that cannot be started is left to this thread.
    alone_ = false;
    running_ = threads_.start(finders < kMaxFinders ? finders : kMaxFinders,
                              [this] { while (findWords()) {} });
    reading_ = threads_.start(1, [this] { while (fill()) {} }) == 1;
    if (running_ == 0 && !reading_) alone_ = true;
  }
  started_ = true;
  long number = queue_->nextWorked();
  if (number < 0) return nullptr;
  using_ = true;
  return &slot(number);
}

void BlockStream::finish() {
  if (queue_ == nullptr) return;
  queue_->close();  // threads waiting for a slot or a batch give up
  threads_.join();
  running_ = 0;
  reading_ = false;
  queue_.reset();
  batches_.reset();
  in_ = nullptr;
}

}  // namespace trajecta

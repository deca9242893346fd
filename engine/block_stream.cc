#include "engine/block_stream.h"

#include "engine/converter.h"

namespace trajecta {

BlockStream::~BlockStream() { finish(); }

int BlockStream::defaultFinders() {
  int cores = int(std::thread::hardware_concurrency());
  if (cores < 2) return 0;
  return cores < 6 ? 1 : kMaxFinders;
}

void BlockStream::begin(TextInput& in) {
  in_ = &in;
  // Not value-initialised: the G numbers are touched only as far as they
  // are written.
  batches_.reset(new Batch[kSlots]);
  queue_ = std::make_unique<BatchQueue>(kSlots);
  ended_ = started_ = using_ = false;
  running_ = 0;
}

bool BlockStream::fill() {
  long number = queue_->nextToFill();
  if (number < 0) return false;
  Batch& batch = slot(number);
  int count = 0;
  while (count < kBatchBlocks && in_->readLine(batch.text[count])) ++count;
  batch.count = count;
  if (count > 0) queue_->publish();
  if (count < kBatchBlocks) {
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
    Converter::readWords(batch.text[k], words, batch.gNumbers + used);
    words.gFirst = static_cast<unsigned short>(used);
    used += words.gCount;
  }
  queue_->worked(number);
  return true;
}

const BlockStream::Batch* BlockStream::next() {
  if (using_) queue_->release();
  using_ = false;
  if (!reader_.joinable() && !ended_) ended_ = !fill();
  if (running_ == 0) findWords();
  if (!started_ && !ended_ && finders > 0) {
    // Each part that cannot be started is left to this thread.
    running_ = startThreads(finderThreads_, finders < kMaxFinders ? finders : kMaxFinders,
                            [this] { while (findWords()) {} });
    startThreads(&reader_, 1, [this] { while (fill()) {} });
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
  if (reader_.joinable()) reader_.join();
  for (int k = 0; k < running_; ++k) finderThreads_[k].join();
  running_ = 0;
  queue_.reset();
  batches_.reset();
  in_ = nullptr;
}

}  // namespace trajecta

/*
 * Carries the program's lines through a ring of batches: fill() reads a batch and publishes it,
 * findWords() adds the words, and next() hands it to the caller and releases the one before. The
 * queue passes each batch from one step to the next, whichever threads run them. The caller's
 * thread always does the first batch itself; threads are started only when that batch came out
 * full. The order of calls is begin(), next() until it gives null, then finish().
 */
#include "engine/block_stream.h"

#include <cstring>

#include "engine/word_reader.h"

namespace trajecta {

BlockStream::~BlockStream() { finish(); }

// One core gives 0 finders, 2 to 5 cores give 1, and 6 or more give kMaxFinders.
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
  next_ = {1, 0};
  running_ = 0;
}

// Only the lines and their starts are copied: words, G numbers and notes are found after fill()
// has published the batch, so there are none to keep yet.
void BlockStream::grow(Batch& batch, int capacity, bool notes) {
  // Not initialised: the G numbers are touched only as far as they are
  // written.
  PooledArray<char[kBlockTextSize]> text{size_t(capacity)};
  if (batch.count > 0) std::memcpy(text.get(), batch.text.get(), size_t(batch.count) * kBlockTextSize);
  batch.text = std::move(text);
  batch.words = PooledArray<BlockWords>(size_t(capacity));
  batch.gNumbers = PooledArray<int>(size_t(capacity) * kMaxGWords);
  if (notes) {
    PooledArray<BlockStart> starts{size_t(capacity)};
    if (batch.count > 0) std::memcpy(starts.get(), batch.starts.get(), size_t(batch.count) * sizeof(BlockStart));
    batch.starts = std::move(starts);
    batch.notes = PooledArray<WordNote>(size_t(capacity) * kMaxBlockNotes);
    batch.noteFirst = PooledArray<int>(size_t(capacity));
    batch.noteCount = PooledArray<unsigned char>(size_t(capacity));
  }
  batch.capacity = capacity;
}

bool BlockStream::fill() {
  long number = queue_->nextToFill();
  if (number < 0) return false;
  Batch& batch = slot(number);
  batch.count = 0;
  // Batch 0 starts with room for 64 blocks and grows to batchBlocks once these are full; later
  // batches get the whole room at once.
  if (batch.capacity == 0)
    grow(batch, number == 0 && kFirstBlocks < batchBlocks ? kFirstBlocks : batchBlocks, findNotes);
  int count = 0;
  for (;;) {
    if (count == batch.capacity) {
      if (count == batchBlocks) break;
      batch.count = count;  // the lines that grow() keeps
      grow(batch, batchBlocks, findNotes);
    }
    if (!in_->readLine(batch.text[count])) break;
    if (findNotes) {
      // The next block starts a line after a line feed, else goes on with
      // this one's.
      batch.starts[count] = next_;
      int size = in_->lineSize();
      next_ = batch.text[count][size - 1] == '\n' ? BlockStart{next_.line + 1, 0}
                                                   : BlockStart{next_.line, next_.column + size};
    }
    ++count;
  }
  batch.count = count;
  // An empty batch is not published, so next() never hands one out.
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
  if (findNotes) {
    int noted = 0;
    for (int k = 0; k < batch.count; ++k) {
      BlockWords& words = batch.words[k];
      WordNote* notes = batch.notes.get() + noted;
      int count = 0;
      if (batch.starts[k].column > 0) {
        // The rest of a line cut at 98 characters.
        int size = int(std::strlen(batch.text[k]));
        if (size > 0 && batch.text[k][size - 1] == '\n') --size;
        // A line of 98 characters leaves its line feed alone, which cuts
        // no word.
        if (size > 0) notes[count++] = {NoteKind::kLineCut, 0, static_cast<unsigned char>(size), 0};
      }
      count += readWordsNoting(batch.text[k], words, batch.gNumbers.get() + used, notes + count,
                                          kMaxBlockNotes - count);
      // G numbers are packed without gaps: blocks with 2, 0 and 1 of them get gFirst 0, 2 and 2.
      words.gFirst = static_cast<unsigned short>(used);
      used += words.gCount;
      batch.noteFirst[k] = noted;
      batch.noteCount[k] = static_cast<unsigned char>(count);
      noted += count;
    }
  } else {
    for (int k = 0; k < batch.count; ++k) {
      BlockWords& words = batch.words[k];
      readWords(batch.text[k], words, batch.gNumbers.get() + used);
      words.gFirst = static_cast<unsigned short>(used);
      used += words.gCount;
    }
  }
  // Comes last, as the caller may use the batch from here on.
  queue_->worked(number);
  return true;
}

const BlockStream::Batch* BlockStream::next() {
  // Released only now, because the caller could use the batch until this call; it must precede
  // fill(), which alone reuses the same slot.
  if (using_) queue_->release();
  using_ = false;
  if (!reading_ && !ended_) ended_ = !fill();
  if (running_ == 0) findWords();
  if (!started_ && !ended_ && finders > 0) {
    // Each part that cannot be started is left to this thread.
    alone_ = false;
    // alone_ is cleared before any thread starts, since slot() reads it. Batch 0, already filled,
    // stays in slot 0 under either rule, so the change does not lose it.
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
  // The threads use the queue and the batches, so both may go only after the join.
  threads_.join();
  running_ = 0;
  reading_ = false;
  queue_.reset();
  batches_.reset();
  in_ = nullptr;
}

}  // namespace trajecta

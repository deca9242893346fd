// The blocks of the control program, read ahead of the conversion. Lines
// are read, and their words found, in batches: by the caller's thread when
// it asks for them, or, once a program has grown beyond one batch, by a
// reader thread that keeps a few batches ahead and threads that find the
// words. Either way the caller gets the same blocks.
#pragma once

#include <memory>

#include "engine/block_words.h"
#include "engine/notes.h"
#include "platform/batch_queue.h"
#include "platform/buffer_pool.h"
#include "platform/text_io.h"

namespace trajecta {

class BlockStream {
 public:
  // Blocks in one batch.
  static constexpr int kBatchBlocks = 1024;
  // Room for the blocks of a first batch at first: a small program needs
  // no more, and grows it to a whole batch only when it has more.
  static constexpr int kFirstBlocks = 64;
  // Batches in the ring: one being used, the others read ahead.
  static constexpr int kSlots = 4;
  // The most threads that find words.
  static constexpr int kMaxFinders = 2;

  // The lines of one batch, each terminated, and their words, in room for
  // `capacity` blocks (none until the slot is first filled). A cache line
  // of its own: the threads fill and use neighbouring batches at once.
  struct alignas(64) Batch {
    int count = 0;
    int capacity = 0;
    PooledArray<char[kBlockTextSize]> text;
    PooledArray<BlockWords> words;
    // The G numbers of the blocks, from each one's gFirst on; touched only
    // as far as the blocks have G words.
    PooledArray<int> gNumbers;
    // Only when notes are looked for: where each block starts, and the
    // reader's notes of each, noteCount[k] of them from noteFirst[k] on.
    PooledArray<BlockStart> starts;
    PooledArray<WordNote> notes;
    PooledArray<int> noteFirst;
    PooledArray<unsigned char> noteCount;
  };
  static_assert(kBatchBlocks * kMaxGWords <= 0xFFFF, "a block's gFirst must fit");

  BlockStream() = default;
  ~BlockStream();
  BlockStream(const BlockStream&) = delete;
  BlockStream& operator=(const BlockStream&) = delete;

  // Takes the input, which only the stream reads from until finish(). The
  // batches' room is allocated as they are filled: a program of a few
  // lines takes a few kilobytes, one beyond a batch the whole ring.
  // REQUIRES: not begun, or finished.
  void begin(TextInput& in);
  // The next batch, at least one block; null at the end of the input. It
  // stays valid until the next call.
  // REQUIRES: begin() called.
  const Batch* next();
  // Stops the threads, whatever they have read ahead.
  void finish();

  // How many threads find the words of a program beyond one batch, beside
  // its reader: kMaxFinders, fewer on a machine of fewer cores; 0 to read
  // everything on the caller's thread.
  int finders = defaultFinders();
  // Blocks in a batch: kBatchBlocks, fewer only for tests that want many
  // batches of a small program.
  // REQUIRES: 1 <= batchBlocks <= kBatchBlocks, set before begin().
  int batchBlocks = kBatchBlocks;
  // Whether the reader's notes are looked for, and where each block
  // starts noted (the batches' starts, notes, noteFirst and noteCount).
  // REQUIRES: set before begin().
  bool findNotes = false;

 private:
  static int defaultFinders();
  // Reads the lines of the next batch into its slot and publishes it, or
  // closes the queue at the end of the input; false then.
  bool fill();
  // Gives `batch` room for `capacity` blocks, keeping the lines it holds
  // (and their starts, with `notes`).
  static void grow(Batch& batch, int capacity, bool notes);
  // Finds the words of the next batch published; false when none is left.
  bool findWords();
  // Alone, this thread reads, finds and uses one batch at a time, always
  // in the first slot.
  Batch& slot(long number) { return batches_[alone_ ? 0 : number % kSlots]; }

  TextInput* in_ = nullptr;
  std::unique_ptr<Batch[]> batches_;
  std::unique_ptr<BatchQueue> queue_;
  ThreadGroup threads_;
  int running_ = 0;        // finder threads started
  bool reading_ = false;   // a reader thread was started
  bool ended_ = false;     // the input has ended: no batch follows
  bool started_ = false;   // the threads were started, or not wanted
  bool using_ = false;     // a batch is taken and not yet released
  bool alone_ = true;      // no thread was started: one batch at a time
  // Where the next line read starts, when notes are looked for.
  BlockStart next_{1, 0};
};

}  // namespace trajecta

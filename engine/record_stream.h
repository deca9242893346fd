// The records of a drawing on their way to its writers. Records are
// gathered in batches, and every writer takes every batch, in the order of
// the records: on the caller's thread at once, or, once a drawing has grown
// beyond one batch, on worker threads while the caller goes on with the
// next batch. Either way each writer's output is the same.
#pragma once

#include <memory>

#include "engine/notes.h"
#include "engine/records.h"
#include "platform/batch_queue.h"
#include "platform/buffer_pool.h"
#include "platform/text_io.h"

namespace trajecta {

// The records of one batch, as a writer sees them.
struct RecordBatch {
  const Record* records;
  int count;
  // The batch's place in the ring, 0 to RecordStream::kMaxSlots - 1: a writer
  // may keep room of its own for each, which no other batch uses at the
  // same time.
  int slot;
  // The notes of the batch's blocks and the places of its blocks, in their
  // order; none unless notes are looked for (engine/notes.h). A batch may
  // hold notes or places and no record.
  const Note* notes = nullptr;
  int noteCount = 0;
  const BlockPlace* places = nullptr;
  int placeCount = 0;
};

// A batch's turn to be written: every batch before it is written.
class BatchTurn {
 public:
  // Waits for the turn; at once when it is already held.
  void wait() {
    if (!held_) queue_->waitTurn(number_);
    held_ = true;
  }

 private:
  friend class RecordStream;
  BatchTurn(BatchQueue* queue, long number, bool held) : queue_(queue), number_(number), held_(held) {}
  BatchQueue* queue_;
  long number_;
  bool held_;
};

// One writer of the records.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  // True when follow() is to be called.
  virtual bool follows() const { return false; }
  // Takes a batch in the order of the batches, one at a time, before it
  // is written: for what the writing of later batches depends on.
  virtual void follow(const RecordBatch& batch) { (void)batch; }
  // Makes what it can of the batch's output before its turn, on any
  // thread and batches in any order, after it is followed; every writer
  // makes the batch before any writes it.
  virtual void make(const RecordBatch& batch) { (void)batch; }
  // Writes the batch's output, made or still to make: calls turn.wait()
  // before its first byte goes out. A writer that makes nothing writes
  // nothing.
  virtual void write(const RecordBatch& batch, BatchTurn& turn) {
    (void)batch;
    (void)turn;
  }
};

class RecordStream {
 public:
  // Records in one batch.
  static constexpr int kBatchRecords = 2048;
  // The room of a first batch at first: a small drawing needs no more, and
  // grows it to a whole batch only when it has more.
  static constexpr int kFirstRecords = 64;
  // Batches in the ring, as a rule: one being filled, the others being
  // written; and the most a stream may be given.
  static constexpr int kSlots = 4;
  static constexpr int kMaxSlots = 8;
  // The worker threads a stream starts at most as a rule, and the most it
  // may be given.
  static constexpr int kWorkers = 3;
  static constexpr int kMaxWorkers = 6;
  // The most writers a stream has.
  static constexpr int kMaxWriters = 6;
  // Notes and block places in one batch, when notes are looked for.
  static constexpr int kBatchNotes = 256;
  static constexpr int kBatchPlaces = kBatchRecords;

  // The workers, up to `most`, that a machine's cores leave room for
  // beside the caller's thread and a reader's.
  static int workersFor(int most);

  RecordStream() = default;
  ~RecordStream();
  RecordStream(const RecordStream&) = delete;
  RecordStream& operator=(const RecordStream&) = delete;

  // Adds a writer; the writers take each batch in the order they were added.
  // REQUIRES: not begun; fewer than kMaxWriters writers.
  void addWriter(RecordWriter& writer) { writers_[writerCount_++] = &writer; }
  // Starts the stream; the batches' room is allocated as they are filled: a
  // drawing of a few records takes a few kilobytes, one beyond a batch the
  // whole ring.
  // REQUIRES: not begun, or finished.
  void begin();
  // The block whose records follow, counted from 0.
  void atBlock(long long index) { blockIndex_ = index < 0x7FFFFFFF ? int(index) : 0x7FFFFFFF; }
  // Notes one record.
  // REQUIRES: begin() called.
  void add(Record record) {
    Batch& batch = *filling_;
    record.blockIndex = blockIndex_;
    batch.records[batch.count++] = record;
    if (batch.count == batch.capacity) submit();
  }
  // Notes one note of the block, and the place of the block: in their
  // order, with the records; their room is allocated when first needed.
  // REQUIRES: begin() called.
  void addNote(const Note& note);
  void addPlace(const BlockPlace& place);
  // Hands every record noted to the writers and stops the workers. Each
  // writer has then written all it makes.
  void finish();
  // The records noted since begin().
  long long noted() const { return noted_ + (filling_ != nullptr ? filling_->count : 0); }

  // How many workers a drawing beyond one batch gets: kWorkers, fewer on a
  // machine of fewer cores, 0 to write every batch on the caller's thread.
  // REQUIRES: workers < slots, set before begin().
  int workers = workersFor(kWorkers);
  // Batches in the ring: kSlots, more for writers that make more of each
  // batch than a script's text and can use more workers.
  // REQUIRES: 2 <= slots <= kMaxSlots, set before begin().
  int slots = kSlots;
  // Records in a batch: kBatchRecords, fewer only for tests that want many
  // batches of a small drawing.
  // REQUIRES: 1 <= batchRecords <= kBatchRecords, set before begin().
  int batchRecords = kBatchRecords;

 private:
  // Records and their number in the ring; no room until first filled. A
  // cache line of its own: the threads fill and write neighbouring
  // batches at once.
  struct alignas(64) Batch {
    int count = 0;
    int capacity = 0;
    PooledArray<Record> records;
    int noteCount = 0;
    int placeCount = 0;
    PooledArray<Note> notes;
    PooledArray<BlockPlace> places;
    bool empty() const { return count == 0 && noteCount == 0 && placeCount == 0; }
  };

  // Gives `batch` room for `capacity` records, keeping the records it holds.
  static void grow(Batch& batch, int capacity);
  // Takes the batch of `number` to fill, with room for a whole batch (or
  // a first batch's, for the first).
  void fillSlot(long number);
  // Grows a full first batch, or hands the full batch on and takes the
  // next one to fill.
  void submit();
  // Hands the batch being filled on and takes the next one to fill.
  void handOn();
  // A worker: follows and writes batches in turn until the queue is closed.
  void work();
  // Hands batch `number` in its slot to every writer; `turn` is held when
  // this thread is the only one.
  void writeBatch(Batch& batch, long number, bool held);
  int slotOf(long number) const { return int(number % slots); }
  Batch& slot(long number) { return batches_[slotOf(number)]; }

  RecordWriter* writers_[kMaxWriters] = {};
  int writerCount_ = 0;
  bool following_ = false;  // a writer follows the batches
  std::unique_ptr<Batch[]> batches_;
  Batch* filling_ = nullptr;
  std::unique_ptr<BatchQueue> queue_;
  ThreadGroup threads_;
  int running_ = 0;  // workers started: 0 while this thread writes
  bool triedWorkers_ = false;
  int blockIndex_ = 0;
  long long noted_ = 0;  // records of the batches handed on
};

// The rooms in which a writer makes the text of its batches, one for each
// place in the ring, so that batches on different threads never share one:
// `first` bytes for a first, small batch, `full` for any other. A room is
// kept for the later batches of its place.
class BatchRooms {
 public:
  BatchRooms(long first, long full) : first_(first), full_(full) {}
  // The room for `batch` and, in `size`, its size.
  char* roomFor(const RecordBatch& batch, long& size) {
    long wanted = batch.count > RecordStream::kFirstRecords ? full_ : first_;
    if (sizes_[batch.slot] < wanted) {
      rooms_[batch.slot] = PooledArray<char>(std::size_t(wanted));
      sizes_[batch.slot] = wanted;
    }
    size = sizes_[batch.slot];
    return rooms_[batch.slot].get();
  }

 private:
  long first_;
  long full_;
  PooledArray<char> rooms_[RecordStream::kMaxSlots];
  long sizes_[RecordStream::kMaxSlots] = {};
};

// The text a writer makes of the batches, in room of its own for each
// slot: as much as the room holds before the batch's turn, the rest in the
// turn, piece by piece, so that the room stays fixed however long the
// records' text. `State` is what the making of one record needs from the
// records before it, and changes.
template <class State>
class BatchText {
 public:
  // Rooms of `first` bytes for a first small batch, `full` for the others;
  // `most`, the longest text of one record.
  BatchText(long first, long full, long most) : rooms_(first, full), most_(most) {}

  // Makes the text of the batch from `start` on with `format(record, state,
  // out)`, which writes a record's text at `out` and gives its length,
  // while the room holds it.
  template <class Format>
  void make(const RecordBatch& batch, const State& start, Format format) {
    Slot& slot = slots_[batch.slot];
    slot.room = rooms_.roomFor(batch, slot.capacity);
    slot.size = 0;
    slot.next = 0;
    slot.state = start;
    fill(slot, batch, format);
  }
  // In the batch's turn, writes what make() made, then makes and writes
  // the rest.
  template <class Format>
  void write(const RecordBatch& batch, BatchTurn& turn, TextOutput& out, Format format) {
    Slot& slot = slots_[batch.slot];
    turn.wait();
    for (;;) {
      out.writeStored(slot.room, slot.size);
      slot.size = 0;
      if (slot.next == batch.count) return;
      fill(slot, batch, format);
    }
  }

 private:
  struct Slot {
    char* room = nullptr;
    long capacity = 0;
    long size = 0;
    int next = 0;  // the first record not made
    State state{};
  };

  // Makes the text of the slot's next records while its room holds it.
  template <class Format>
  void fill(Slot& slot, const RecordBatch& batch, Format& format) const {
    while (slot.next < batch.count && slot.capacity - slot.size >= most_)
      slot.size += format(batch.records[slot.next++], slot.state, slot.room + slot.size);
  }

  BatchRooms rooms_;
  Slot slots_[RecordStream::kMaxSlots];
  long most_;
};

}  // namespace trajecta

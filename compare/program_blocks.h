// A version's blocks read one by one as the converter's stream reads them
// (a line of more than 97 characters is several blocks), with their keys
// and where each stands; and the blocks of a stretch of a version kept for
// the alignment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compare/block_key.h"
#include "platform/text_io.h"

namespace trajecta::compare {

// Where a block stands in its version, as the notes name it.
struct BlockName {
  long long index = 0;  // counted from 0 in the order the blocks are read
  long long line = 1;   // 1-based
  int column = 0;       // 0-based: a line longer than 97 characters is several blocks
  // An N word was read by the block or one before it, and the last one.
  bool numbered = false;
  long long number = 0;
};

// A block as read: its key, its name and its text (its line feed dropped).
struct Block {
  BlockKey key;
  BlockName name;
  char text[kBlockTextSize] = {};
  int size = 0;
};

class BlockReader {
 public:
  BlockReader(ByteSource& source, bool colours) : input_(source), colours_(colours) {}
  // Reads the next block; false at the end of the version.
  bool next();
  // The block read last; it stays as it is for one more next().
  const Block& block() const { return slots_[at_]; }
  const BlockKey& key() const { return slots_[at_].key; }
  const BlockName& name() const { return slots_[at_].name; }
  // The block's text, its line feed dropped.
  const char* text() const { return slots_[at_].text; }
  int textSize() const { return slots_[at_].size; }
  // The blocks read so far.
  long long count() const { return next_.index; }
  bool failed() const { return input_.failed(); }

 private:
  // The block read last, and in the other slot the one before, so that
  // reading keeps the last two without copying either.
  TextInput input_;
  bool colours_;
  Block slots_[2];
  int at_ = 1;    // the slot of the block read last
  BlockName next_;  // where the next block starts, the N in force
};

// Blocks kept, in the order of their indices in their version (not
// necessarily one after another): their words, names and texts, in room
// proportional to their count.
class BlockList {
 public:
  // Keeps `block`; one of an index already kept is passed over.
  // REQUIRES: no block of a higher index kept.
  void add(const Block& block);
  // Keeps the k-th block of `other`.
  void add(const BlockList& other, long long k);
  // The k-th block kept, whole.
  void get(long long k, Block& block) const;
  // Keeps only the first `count` blocks.
  void truncate(long long count);
  void clear() { truncate(0); }
  long long size() const { return static_cast<long long>(blocks_.size()); }
  // Where the block of index `index` in its version is kept, or -1.
  long long find(long long index) const;
  bool holds(long long index) const { return find(index) >= 0; }
  // The index in its version of the k-th block kept.
  long long indexOf(long long k) const { return blocks_[std::size_t(k)].name.index; }
  const BlockName& name(long long k) const { return blocks_[std::size_t(k)].name; }
  std::uint64_t hash(long long k) const { return blocks_[std::size_t(k)].hash; }
  std::string_view text(long long k) const;
  // The key of the k-th block kept.
  void key(long long k, BlockKey& key) const;
  bool wordless(long long k) const;
  // Whether the k-th block here and the m-th of `other` read the same.
  bool same(long long k, const BlockList& other, long long m) const;

 private:
  struct Kept {
    std::uint64_t hash;
    float lengths[kWordLengths];
    int tool;
    unsigned char read;
    unsigned char gCount;
    unsigned short textSize;
    std::uint32_t gFirst;
    std::uint64_t textFirst;
    BlockName name;
  };
  std::vector<Kept> blocks_;
  std::vector<int> g_;
  std::string text_;
};

}  // namespace trajecta::compare

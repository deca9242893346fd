// A block's words as the reader reads them: what the alignment of two
// versions compares, so that a comment, spacing or an N word alone does
// not make two blocks differ.
#pragma once

#include <cstdint>

#include "engine/block_words.h"

namespace trajecta::compare {

// The bit of BlockKey::read for the T word (after X Y Z I J and N).
constexpr unsigned kToolWordRead = 1u << (kWordLengths + 1);

// The words of one block that the reader acts on: X Y Z I J, T when
// colours by tool are asked for (else no T is read), and every G with a
// number in the order of the text. N is not among them.
struct BlockKey {
  float lengths[kWordLengths] = {};  // X Y Z I J, 0 where not read
  int tool = 0;                      // 0 unless read
  unsigned char read = 0;            // bits of X Y Z I J, and kToolWordRead
  unsigned char gCount = 0;
  int g[kMaxGWords] = {};
  // The N word of the block, when it has one.
  bool numbered = false;
  int number = 0;
  std::uint64_t hash = 0;  // of the words above but N
};

// Reads the key of the terminated block `text`; T counts with `colours`.
void readKey(const char* text, bool colours, BlockKey& key);

// Whether the reader reads the same words in both: equal numbers (X100
// and X100.0 are one word), the same G words in the same order.
bool sameWords(const BlockKey& a, const BlockKey& b);

// Whether the block has no word the reader acts on (a comment, an empty
// line, an N alone).
inline bool wordless(const BlockKey& key) { return key.read == 0 && key.gCount == 0; }

}  // namespace trajecta::compare

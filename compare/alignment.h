// Two versions' blocks aligned as a text comparison aligns lines, by the
// words the reader reads: the blocks the same from the start and to the
// end are passed over as they are read, and only the blocks between are
// kept and aligned (compare/myers.h). Memory goes with what lies between,
// not with the versions. One pass reads both side by side: the head, then
// every block against the other version's at each shift of up to a few
// blocks, keeping the blocks while some shift still differs; where the
// lengths differ by more, or blocks differ again after a long stretch the
// same, a second pass finds the tail at the offset of the lengths and a
// third reads the blocks between.
#pragma once

#include <vector>

#include "compare/program_blocks.h"

namespace trajecta::compare {

// Where a version's text comes from, once for each pass.
class Source {
 public:
  virtual ~Source() = default;
  // The bytes from the first one on; null when they cannot be read from
  // the start again.
  virtual ByteSource* fromStart() = 0;
};

// A stretch of blocks that differ: `oldCount` blocks of the older version
// from `oldFirst` on stand where `newCount` of the newer stand from
// `newFirst` on (indices in the versions, from 0).
struct Hunk {
  long long oldFirst = 0;
  long long oldCount = 0;
  long long newFirst = 0;
  long long newCount = 0;
};

struct Alignment {
  long long oldBlocks = 0;
  long long newBlocks = 0;
  // Blocks that read the same from the start, and to the end.
  long long head = 0;
  long long tail = 0;
  // The blocks between, and one more on either side where there is one
  // (the last of the head, the first of the tail), of each version.
  BlockList oldKept;
  BlockList newKept;
  // The last block of each version, when it has any.
  BlockName oldLast;
  BlockName newLast;
  // The stretches that differ, in their order; between and around them
  // the blocks pair one for one.
  std::vector<Hunk> hunks;
  // A version could not be read (from the start again, or to its end).
  bool readFailed = false;
};

// Aligns `older` and `newer`, T words read with `colours`.
void align(Source& older, Source& newer, bool colours, Alignment& alignment);

}  // namespace trajecta::compare

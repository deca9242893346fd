// Two versions' blocks aligned as a text comparison aligns lines, by the
// words the reader reads, in one pass that reads both side by side. While
// the blocks pair one for one and read the same, nothing is kept but the
// first and last pair of each stretch. From a pair that differs, the blocks
// of both are kept until the last kAnchor of one version read the same as
// kAnchor of the other: the stretch before them is aligned (compare/
// myers.h), and the pairing goes on from there. Memory goes with the
// stretches that differ, not with the versions.
#pragma once

#include <vector>

#include "compare/program_blocks.h"
#include "platform/program_text.h"

namespace trajecta::compare {

// Blocks the same in a row, in both versions, that end a stretch of
// differences.
constexpr int kAnchor = 32;

// A stretch of blocks that differ: `oldCount` blocks of the older version
// from `oldFirst` on stand where `newCount` of the newer stand from
// `newFirst` on (indices in the versions, from 0).
struct Hunk {
  long long oldFirst = 0;
  long long oldCount = 0;
  long long newFirst = 0;
  long long newCount = 0;
};

// A stretch of `count` blocks that read the same, from `oldFirst` and
// `newFirst` on.
struct Run {
  long long oldFirst = 0;
  long long newFirst = 0;
  long long count = 0;
};

struct Alignment {
  long long oldBlocks = 0;
  long long newBlocks = 0;
  // Of each version: the blocks of the stretches that differ, and the
  // first and last block of every stretch the same.
  BlockList oldKept;
  BlockList newKept;
  // The last block of each version, when it has any.
  BlockName oldLast;
  BlockName newLast;
  // The stretches that differ, in their order; between and around them
  // the blocks pair one for one (runsOf).
  std::vector<Hunk> hunks;
  // A version could not be read (from the start again, or to its end).
  bool readFailed = false;
};

// The stretches the same of `a`, before, between and after its hunks, in
// their order; none of no block.
std::vector<Run> runsOf(const Alignment& a);

// Aligns `older` and `newer`, T words read with `colours`.
void align(ProgramText& older, ProgramText& newer, bool colours, Alignment& alignment);

}  // namespace trajecta::compare

// The two versions' paths compared along the alignment: after every step
// of it (a pair of blocks that read the same, a changed pair, a block
// removed or added) the newer position less the older. Where the paths
// part, the largest distance, the runs of steps after which the newer
// path is the older one shifted by one offset, and where they meet again.
//
// Blocks that read the same add the same increments, so that over a
// stretch of them the offset stays what it was: a stretch the same is
// stepped through by its first and last pair alone.
#pragma once

#include <functional>
#include <vector>

#include "compare/alignment.h"
#include "compare/version.h"

namespace trajecta::compare {

// Positions closer than this are the same, in mm.
constexpr double kSamePosition = 0.005;

// One step of the alignment: the blocks it takes (-1 for none: a block
// removed has no newer one, an added no older one), and the offset after
// it.
struct Step {
  enum Kind : unsigned char { kSame, kChanged, kRemoved, kAdded } kind = kSame;
  long long oldIndex = -1;
  long long newIndex = -1;
  long long order = 0;  // of the steps, from 0 (the head's stand before)
  Point3 offset;
  double distance = 0;
};

// A run of steps after each of which the newer path is the older shifted
// by `offset`, from the step `from` to the step `to` (the last block of
// both versions when `toEnd`).
struct Shift {
  Step from;
  Step to;
  bool toEnd = false;
  Point3 offset;
};

struct PathComparison {
  bool parted = false;
  Step partedAt;  // the first step beyond kSamePosition
  Step largest;   // the step of the largest distance
  std::vector<Shift> shifts;
  std::vector<Step> meetings;  // steps where the paths are the same again
};

// The steps of the alignment `a` in their order, with the positions of
// both versions: calls visit(step) for each.
void forEachStep(const Alignment& a, const Version& older, const Version& newer,
                 const std::function<void(const Step&)>& visit);

// Compares the paths of both versions along `a`.
void comparePaths(const Alignment& a, const Version& older, const Version& newer, PathComparison& path);

// The blocks of hunk `h` that have words, in their order, of the older
// (`older`) or the newer version: the blocks a changed pair, a removal or
// an addition is made of (a comment or an empty line alone is none).
std::vector<long long> wordedBlocks(const Alignment& a, const Hunk& h, bool older);

}  // namespace trajecta::compare

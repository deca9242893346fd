// A comparison told in the summary's style: the blocks that differ (the
// first 20, then their count), where the paths part and how, the figures
// that differ, the notes gained and lost.
#pragma once

#include <functional>

#include "compare/comparison.h"
#include "platform/text_io.h"

namespace trajecta::compare {

// The most differences of blocks, shifts and notes of each kind told.
constexpr long long kShown = 20;

// One difference of blocks: a changed pair, a block removed (no newer
// one, -1) or added (no older one).
struct Difference {
  Step::Kind kind = Step::kChanged;
  long long oldIndex = -1;
  long long newIndex = -1;
  // The newer block where it stands: its own, or for a removal the one
  // after the stretch (the number of blocks after the last).
  long long newAt = -1;
};

// A block's name in its version (`older` or the newer), of a block the
// alignment kept or the version's last, as the steps and differences give.
BlockName nameOf(const Alignment& a, long long index, bool older);

// Calls visit(difference) for every difference of `a`, in their order.
void forEachDifference(const Alignment& a, const std::function<void(const Difference&)>& visit);

// Writes one difference as the report has it: its line, from the two
// spaces to the line feed.
void writeDifference(ByteSink& out, const Alignment& a, const Difference& d);

// Writes the comparison of `older` (named `oldName`) with `newer` to
// `out`: texts in code page 866 by out.write, the names by out.writeName.
void writeReport(ByteSink& out, const char* oldName, const char* newName, const Comparison& c);

}  // namespace trajecta::compare

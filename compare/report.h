// A comparison told in the summary's style: the blocks that differ (the
// first 20, then their count), where the paths part and how, the figures
// that differ, the notes gained and lost.
#pragma once

#include "compare/comparison.h"
#include "platform/text_io.h"

namespace trajecta::compare {

// The most differences of blocks, shifts and notes of each kind told.
constexpr long long kShown = 20;

// Writes the comparison of `older` (named `oldName`) with `newer` to
// `out`: texts in code page 866 by out.write, the names by out.writeName.
void writeReport(ByteSink& out, const char* oldName, const char* newName, const Comparison& c);

}  // namespace trajecta::compare

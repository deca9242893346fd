// The summary of a converted program on the standard output.
#pragma once

#include <string>
#include <vector>

#include "convert/conversion.h"

namespace trajecta::convert {

// Writes what the conversion of `program` found: the blocks read, each
// layer's elements and path length, the whole path, the extents, every
// block that draws nothing and why, the reader's notes (the first 20, and
// their count when there are more), and a line for each file of `written`.
void writeSummary(const std::string& program, Result& result, const std::vector<std::string>& written);

// Writes why the cut of `program` could not be made (cut.failure: a tool
// without a diameter, cut.tool; a grid too large, one of cut.fittingCell
// mm would do) on the standard error.
void writeCutFailed(const std::string& program, const CutResult& cut);

}  // namespace trajecta::convert

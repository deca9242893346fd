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

}  // namespace trajecta::convert

// trajecta --compare: an older and a newer version of a program compared,
// the report on the standard output.
#pragma once

#include "convert/options.h"

namespace trajecta::cli {

// Exit statuses of a comparison, as cmp and diff give them.
enum CompareStatus { kSamePaths = 0, kPathsDiffer = 1, kCompareFailed = 2 };

// Compares options.programs[0] (older) with options.programs[1] (newer)
// by the settings of `options`; gives a CompareStatus.
// REQUIRES: options.compare, two programs.
int compareVersions(const convert::Options& options);

}  // namespace trajecta::cli

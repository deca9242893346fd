// trajecta: any number of control programs converted, each into the
// outputs asked for, with a summary of each.
#pragma once

#include <string>
#include <vector>

namespace trajecta::cli {

// Runs trajecta with the arguments after its name; gives the exit status
// (a convert::Status).
int run(const std::vector<std::string>& arguments);

}  // namespace trajecta::cli

// A control program's file opened for reading as trajecta opens one, and
// the errors it names on the standard error.
#pragma once

#include <string>

#include "convert/conversion.h"
#include "platform/files.h"

namespace trajecta::cli {

// "<name>: <what>\n" on the standard error.
void sayError(const std::string& name, const char* what);

// Opens `program` for reading into `file`: only a regular file is opened
// (a FIFO would hold the opening). Else says why not and gives false.
bool openProgram(const std::string& program, File& file);

// Why the cut of `program` could not be made (a tool without a diameter,
// `tool`; a grid too large, one of `fittingCell` mm would do), on the
// standard error.
void sayCutFailed(const std::string& program, convert::CutResult::Failure failure, int tool, double fittingCell);

}  // namespace trajecta::cli

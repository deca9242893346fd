// A control program's file opened for reading as trajecta opens one, and
// the errors it names on the standard error.
#pragma once

#include <string>

#include "platform/files.h"

namespace trajecta::cli {

// "<name>: <what>\n" on the standard error.
void sayError(const std::string& name, const char* what);

// Opens `program` for reading into `file`: only a regular file is opened
// (a FIFO would hold the opening). Else says why not and gives false.
bool openProgram(const std::string& program, File& file);

}  // namespace trajecta::cli

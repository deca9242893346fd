// The command line of trajecta, read as getopt_long reads it: short
// options alone or run together (-qc), a value in the same word or the
// next, whatever it begins with (-s -12.5,0,3), long options by any
// unambiguous beginning, with their value after "=" or in the next word,
// "--" ending the options, and options and programs in any order.
#pragma once

#include <string>
#include <vector>

#include "convert/conversion.h"
#include "engine/point.h"

namespace trajecta::convert {

// The exit statuses of trajecta (and of the module's conversion).
enum Status { kAllWritten = 0, kSomeFailed = 1, kUsageError = 2 };

// The outputs a program is converted into.
enum Format : unsigned { kLsp = 1, kDxf = 2, kHtml = 4 };

struct Options {
  unsigned formats = kLsp;
  int edition = 2;
  StartPoint start{};
  bool colourByTool = false;
  std::string output;     // -o: the one output's name
  std::string directory;  // -d: where the outputs go
  bool quiet = false;
  // --compare: the two programs are an older and a newer version.
  bool compare = false;
  bool formatsGiven = false;  // -f was given
  bool help = false;
  bool version = false;
  std::vector<std::string> programs;
};

// What reading the command line gave: the options, or the usage error that
// stops the program before anything is written (`error` not empty): its
// text, code page 866, and after it the part of the command line it is
// about, as typed (in the system's encoding; empty for none).
struct Parsed {
  Options options;
  const char* error = "";
  std::string quoted;
};

// Reads the arguments after the program's name.
Parsed parseArguments(const std::vector<std::string>& arguments);

// Writes the usage error of `parsed` on the standard error, as trajecta
// stops with it: its text, what it is about, and where help is.
void writeUsageError(const Parsed& parsed);

// Reads a start point as the dialogue reads each of its numbers (a float
// from the same text), strictly: three numbers and two commas between
// them, nothing else. False for anything else.
bool parseStartPoint(const std::string& text, StartPoint& start);

// The settings of a conversion by `options`, the notes not looked for.
Settings settingsFor(const Options& options);

}  // namespace trajecta::convert

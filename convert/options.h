// The command line of trajecta, read as getopt_long reads it: short
// options alone or run together (-qc), a value in the same word or the
// next, whatever it begins with (-s -12.5,0,3), long options by any
// unambiguous beginning, with their value after "=" or in the next word,
// "--" ending the options, and options and programs in any order.
#pragma once

#include <string>
#include <vector>

#include "compare/version.h"
#include "convert/conversion.h"
#include "cut/stock.h"
#include "cut/tool_table.h"
#include "engine/point.h"

namespace trajecta::convert {

// The exit statuses of trajecta (and of the module's conversion).
enum Status { kAllWritten = 0, kSomeFailed = 1, kUsageError = 2 };

// The outputs a program is converted into.
enum Format : unsigned { kLsp = 1, kDxf = 2, kHtml = 4, kStl = 8 };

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
  // -t: the tools, with which the cut is made; --stock and --resolution,
  // given or not.
  bool cut = false;
  cut::ToolTable tools;
  bool stockGiven = false;
  cut::Stock stock{};
  double resolution = 0;  // mm; 0 for the default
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
// Reads the stock's two opposite corners, X0,Y0,Z0,X1,Y1,Z1, each number
// as parseStartPoint reads them; false for anything else, or for corners
// that leave the box no room along an axis.
bool parseStock(const std::string& text, cut::Stock& stock);

// The settings of a conversion by `options`, the notes not looked for;
// they lend its tools and stock.
Settings settingsFor(const Options& options);
// The same settings for comparing two versions.
compare::Settings compareSettingsFor(const Options& options);

}  // namespace trajecta::convert

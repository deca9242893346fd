// The tools a program's cut is made with: a diameter and a corner radius
// for each tool number, and one for every tool not named.
#pragma once

#include <string_view>
#include <vector>

#include "cut/tool.h"

namespace trajecta::cut {

class ToolTable {
 public:
  // What reading a list gave.
  enum Read { kRead, kBadList, kNegativeDiameter, kCornerTooLarge };

  // Reads a comma-separated list: `D` (the diameter in mm of every tool
  // not named), `T=D` (tool T, a flat end mill) or `T=D/R` (a corner radius
  // of R mm; 6/3 is a ball end of 6 mm), numbers read as the dialogue
  // reads them. A tool named twice, or a second bare diameter, is a bad
  // list. The table is left empty unless kRead.
  Read read(std::string_view list);

  // The tool numbered `number`: its own, else the one of every tool not
  // named; null when the list gives neither.
  const Tool* find(int number) const;

  // Adds a tool (for callers that have their table already read).
  void set(int number, const Tool& tool);
  void setEveryOther(const Tool& tool);

 private:
  // Whether `number` has a tool of its own.
  bool names(int number) const;

  struct Entry {
    int number;
    Tool tool;
  };
  std::vector<Entry> named_;  // by number
  bool hasOther_ = false;
  Tool other_;
};

}  // namespace trajecta::cut

// Checks the shape of a drawing script: every LINE command opened with no
// other open, its points inside it, closed exactly once; every other
// command outside LINE commands.
#pragma once

#include <string>

namespace trajecta::testing {

// Gives "" for a sound script, else the first fault and its line number.
// `script` is in LF form.
inline std::string lineFault(const std::string& script) {
  bool open = false;
  int number = 0;
  size_t at = 0;
  while (at < script.size()) {
    size_t end = script.find('\n', at);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(at, end - at);
    at = end + 1;
    ++number;
    std::string where = " at line " + std::to_string(number) + ": " + line;
    if (line.rfind("(command \"_LINE\"", 0) == 0) {
      if (open) return "LINE opened inside a LINE" + where;
      open = true;
    } else if (line == "\"\")") {
      if (!open) return "close without a LINE" + where;
      open = false;
    } else if (line.rfind("\"", 0) == 0) {
      if (!open) return "point outside a LINE" + where;
    } else if (!line.empty() && open) {
      return "command inside a LINE" + where;
    }
  }
  return open ? "LINE never closed" : "";
}

}  // namespace trajecta::testing

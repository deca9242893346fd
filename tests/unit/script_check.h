// Checks the shape of a drawing script: every LINE command opened with no
// other open, its points inside it, closed exactly once; every other
// command outside LINE commands.
#pragma once

#include <string>
#include <string_view>

namespace trajecta::testing {

// Whether `text` begins with `prefix`, byte by byte: the fuzz target calls
// this for every line, and the C library's comparisons would each be
// traced by the fuzzer.
inline bool startsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k)
    if (text[k] != prefix[k]) return false;
  return true;
}

// Follows the LINE commands of a script line by line.
class LineShape {
 public:
  // Takes the next line (without its line end); gives "" while the shape
  // is sound, else the fault it found.
  const char* next(std::string_view line) {
    if (startsWith(line, "(command \"_LINE\"")) {
      if (open_) return "LINE opened inside a LINE";
      open_ = true;
    } else if (line == "\"\")") {
      if (!open_) return "close without a LINE";
      open_ = false;
    } else if (!line.empty() && line[0] == '"') {
      if (!open_) return "point outside a LINE";
    } else if (!line.empty() && open_) {
      return "command inside a LINE";
    }
    return "";
  }
  // After the last line: "" when no LINE command is left open.
  const char* end() const { return open_ ? "LINE never closed" : ""; }

 private:
  bool open_ = false;
};

// Gives "" for a sound script, else the first fault and its line number.
// `script` is in LF form.
inline std::string lineFault(std::string_view script) {
  LineShape shape;
  int number = 0;
  size_t at = 0;
  while (at < script.size()) {
    size_t end = script.find('\n', at);
    if (end == std::string_view::npos) end = script.size();
    std::string_view line = script.substr(at, end - at);
    at = end + 1;
    ++number;
    std::string fault = shape.next(line);
    if (!fault.empty()) return fault + " at line " + std::to_string(number) + ": " + std::string(line);
  }
  return shape.end();
}

}  // namespace trajecta::testing

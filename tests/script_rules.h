// Checks a drawing script as its bytes stand: the characters it may hold,
// its line ends, its parentheses, its LINE commands, and every line against
// the record it must be, numbers and all. Used by the fuzz target and the
// bad-input tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/edition_rules.h"
#include "tests/unit/script_check.h"

namespace trajecta::testing {

namespace script_rules {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Matches `text` from `at` against one number form; advances `at`.
//   '2', '3'  -?[0-9]+\.[0-9]{2} or {3}
//   'p'       a tool or layer count: [1-9][0-9]*
//   'd'       "%d": -?(0|[1-9][0-9]*)
//   'z'       "%3.3d": -?[0-9]{3,}, no zero ahead of a fourth digit
inline bool number(std::string_view text, std::size_t& at, char form) {
  std::size_t i = at;
  if (form != 'p' && i < text.size() && text[i] == '-') ++i;
  std::size_t first = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  std::size_t digits = i - first;
  if (digits == 0) return false;
  switch (form) {
    case '2':
    case '3': {
      if (i >= text.size() || text[i] != '.') return false;
      std::size_t decimals = std::size_t(form - '0');
      for (std::size_t k = 1; k <= decimals; ++k)
        if (i + k >= text.size() || !isDigit(text[i + k])) return false;
      i += decimals + 1;
      if (i < text.size() && isDigit(text[i])) return false;
      break;
    }
    case 'p':
      if (text[first] == '0') return false;
      break;
    case 'd':
      if (digits > 1 && text[first] == '0') return false;
      break;
    case 'z':
      if (digits < 3 || (digits > 3 && text[first] == '0')) return false;
      break;
    default:
      return false;
  }
  at = i;
  return true;
}

// `pattern` is literal text with number forms written %2, %3, %p, %d, %z.
inline bool matches(std::string_view line, std::string_view pattern) {
  std::size_t at = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] == '%') {
      if (!number(line, at, pattern[++p])) return false;
    } else if (at < line.size() && line[at] == pattern[p]) {
      ++at;
    } else {
      return false;
    }
  }
  return at == line.size();
}

}  // namespace script_rules

// Gives "" for a sound script of the edition `rules`, else its first fault.
// `script` holds the bytes as written (CR LF line ends).
inline std::string scriptFault(std::string_view script, const EditionRules& rules) {
  using script_rules::matches;
  // Characters: printable ASCII, CR and LF only.
  for (std::size_t i = 0; i < script.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(script[i]);
    if (!(c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E)))
      return "byte " + std::to_string(int(c)) + " at offset " + std::to_string(i);
  }
  // Lines: every one ends in CR LF; one more CR only in the restart record.
  constexpr std::string_view kRestart = "(command \"_LINE\"\r";
  std::vector<std::string_view> lines;
  lines.reserve(std::size_t(std::count(script.begin(), script.end(), '\n')));
  std::size_t at = 0;
  while (at < script.size()) {
    std::size_t end = script.find('\n', at);
    if (end == std::string_view::npos) return "no line feed after the last line";
    if (end == at || script[end - 1] != '\r') return "LF without CR at offset " + std::to_string(end);
    std::string_view line = script.substr(at, end - 1 - at);
    if (line.find('\r') != std::string_view::npos && line != kRestart)
      return "CR inside a line: " + std::string(line);
    lines.push_back(line);
    at = end + 1;
  }
  // Parentheses outside strings and comments; no string across a line end.
  long depth = 0;
  bool inString = false, inComment = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (inComment) {
      inComment = c != '\n';
    } else if (inString) {
      if (c == '\n') return "a string across a line end at offset " + std::to_string(i);
      if (c == '"') inString = false;
      if (c == '\\') return "a backslash at offset " + std::to_string(i);
    } else if (c == '"') {
      inString = true;
    } else if (c == ';') {
      inComment = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth < 0) return "unmatched ) at offset " + std::to_string(i);
    }
  }
  if (inString) return "an unterminated string";
  if (depth != 0) return "unclosed parentheses: " + std::to_string(depth);
  auto where = [&lines](std::size_t i) {
    return " at line " + std::to_string(i + 1) + ": " + std::string(lines[i]);
  };
  // LINE commands.
  LineShape shape;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line == kRestart) line.remove_suffix(1);
    std::string fault = shape.next(line);
    if (!fault.empty()) return fault + where(i);
  }
  if (*shape.end() != '\0') return shape.end();
  // The frame.
  constexpr std::string_view prologue[] = {
      "(defun v()", "(setvar \"cmdecho\" 0)",
      "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")"};
  constexpr std::string_view epilogue[] = {"", ")", "(command (v))",
                                           "(command \"_Zoom\" \"_All\")"};
  constexpr std::size_t kPrologue = std::size(prologue), kEpilogue = std::size(epilogue);
  if (lines.size() < kPrologue + kEpilogue) return "too short for its frame";
  for (std::size_t i = 0; i < kPrologue; ++i)
    if (lines[i] != prologue[i]) return "prologue line " + std::to_string(i + 1) + ": " + std::string(lines[i]);
  for (std::size_t i = 0; i < kEpilogue; ++i)
    if (lines[lines.size() - kEpilogue + i] != epilogue[i])
      return "epilogue line " + std::to_string(i + 1) + ": " +
             std::string(lines[lines.size() - kEpilogue + i]);
  // The body: every line one record.
  const std::string_view restartPoint =
      rules.restartCommentZeroFilled ? "\"%3,%3,%3\"   ;N%z" : "\"%3,%3,%3\"   ;N%d";
  const std::string clockwise = std::string("(command \"_ARC\" \"%2,%2,%2\" \"_E\"") +
                                rules.clockwiseArcGap + "\"%2,%2\" \"_R\" \"%3\")   ;N%z";
  const std::string counterClockwise = std::string("(command \"_ARC\" \"%2,%2,%2\" \"_E\"") +
                                       rules.counterClockwiseArcGap + "\"%2,%2\" \"_R\" \"%3\")   ;N%z";
  // The records of a line beginning with '"', and of one beginning with
  // "(command", but for the arcs and the tool layers.
  const std::string_view points[] = {"\"%2,%2,%2\"   ;N%z", "\"%2,%2,%2\"", "\"\")"};
  const std::string_view commands[] = {
      "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")",
      "(command \"_COLOR\" \"white\")",
      "(command \"_COLOR\" \"%p\")",
      "(command \"_LINE\"",
  };
  constexpr std::string_view kToolLayer = "(command \"_LAYER\" \"_NEW\" \"t";
  for (std::size_t i = kPrologue; i < lines.size() - kEpilogue; ++i) {
    std::string_view line = lines[i];
    bool known = false;
    if (!line.empty() && line[0] == '"') {
      for (std::string_view r : points) known = known || matches(line, r);
    } else if (startsWith(line, "(command \"_ARC\"")) {
      known = matches(line, clockwise) || matches(line, counterClockwise);
    } else if (line == kRestart) {
      if (i + 1 >= lines.size() || !matches(lines[i + 1], restartPoint))
        return "restart record without its point" + where(i);
      ++i;
      continue;
    } else if (startsWith(line, kToolLayer)) {
      // Both names the same: t<tool>_<count>.
      constexpr std::string_view kSet = " \"_SET\" ";
      std::size_t name = kToolLayer.size() - 2, set = line.find(kSet, name);
      std::size_t length = set == std::string_view::npos ? 0 : set - name;
      if (!matches(line, "(command \"_LAYER\" \"_NEW\" \"t%p_%p\" \"_SET\" \"t%p_%p\" \"\")") ||
          line.substr(name, length) != line.substr(set + kSet.size(), length))
        return "malformed tool-layer record" + where(i);
      continue;
    } else {
      for (std::string_view r : commands) known = known || matches(line, r);
    }
    if (!known) return "not a record" + where(i);
  }
  return "";
}

}  // namespace trajecta::testing

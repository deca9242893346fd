// Checks a drawing script as its bytes stand: the characters it may hold,
// its line ends, its parentheses, its LINE commands, and every line against
// the record it must be, numbers and all. Used by the fuzz target and the
// bad-input tests.
#pragma once

#include <cstddef>
#include <string>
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
inline bool number(const std::string& text, std::size_t& at, char form) {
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
inline bool matches(const std::string& line, const std::string& pattern) {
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
inline std::string scriptFault(const std::string& script, const EditionRules& rules) {
  using script_rules::matches;
  // Characters: printable ASCII, CR and LF only.
  for (std::size_t i = 0; i < script.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(script[i]);
    if (!(c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E)))
      return "byte " + std::to_string(int(c)) + " at offset " + std::to_string(i);
  }
  // Lines: every one ends in CR LF; one more CR only in the restart record.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < script.size()) {
    std::size_t end = script.find('\n', at);
    if (end == std::string::npos) return "no line feed after the last line";
    if (end == at || script[end - 1] != '\r') return "LF without CR at offset " + std::to_string(end);
    std::string line = script.substr(at, end - 1 - at);
    std::size_t cr = line.find('\r');
    if (cr != std::string::npos && line != "(command \"_LINE\"\r")
      return "CR inside a line: " + line;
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
  // LINE commands.
  std::string lfForm;
  for (const std::string& line : lines) {
    lfForm += !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    lfForm += '\n';
  }
  std::string fault = lineFault(lfForm);
  if (!fault.empty()) return fault;
  // The frame.
  const std::vector<std::string> prologue = {
      "(defun v()", "(setvar \"cmdecho\" 0)",
      "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")"};
  const std::vector<std::string> epilogue = {"", ")", "(command (v))",
                                             "(command \"_Zoom\" \"_All\")"};
  if (lines.size() < prologue.size() + epilogue.size()) return "too short for its frame";
  for (std::size_t i = 0; i < prologue.size(); ++i)
    if (lines[i] != prologue[i]) return "prologue line " + std::to_string(i + 1) + ": " + lines[i];
  for (std::size_t i = 0; i < epilogue.size(); ++i)
    if (lines[lines.size() - epilogue.size() + i] != epilogue[i])
      return "epilogue line " + std::to_string(i + 1) + ": " + lines[lines.size() - epilogue.size() + i];
  // The body: every line one record.
  const std::string restartComment = rules.restartCommentZeroFilled ? "%z" : "%d";
  const std::vector<std::string> records = {
      "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")",
      "(command \"_COLOR\" \"white\")",
      "(command \"_COLOR\" \"%p\")",
      "(command \"_LINE\"",
      "\"%2,%2,%2\"",
      "\"%2,%2,%2\"   ;N%z",
      "\"\")",
      std::string("(command \"_ARC\" \"%2,%2,%2\" \"_E\"") + rules.clockwiseArcGap +
          "\"%2,%2\" \"_R\" \"%3\")   ;N%z",
      std::string("(command \"_ARC\" \"%2,%2,%2\" \"_E\"") + rules.counterClockwiseArcGap +
          "\"%2,%2\" \"_R\" \"%3\")   ;N%z",
  };
  for (std::size_t i = prologue.size(); i < lines.size() - epilogue.size(); ++i) {
    const std::string& line = lines[i];
    std::string where = " at line " + std::to_string(i + 1) + ": " + line;
    if (line == "(command \"_LINE\"\r") {
      if (i + 1 >= lines.size() || !matches(lines[i + 1], "\"%3,%3,%3\"   ;N" + restartComment))
        return "restart record without its point" + where;
      ++i;
      continue;
    }
    if (line.rfind("(command \"_LAYER\" \"_NEW\" \"t", 0) == 0) {
      // Both names the same: t<tool>_<count>.
      std::size_t a = line.find('"', 25), b = line.find('"', a + 1);
      std::string name = a == std::string::npos || b == std::string::npos ? "" : line.substr(a, b - a + 1);
      if (name.empty() || !matches(name, "\"t%p_%p\"") ||
          line != "(command \"_LAYER\" \"_NEW\" " + name + " \"_SET\" " + name + " \"\")")
        return "malformed tool-layer record" + where;
      continue;
    }
    bool known = false;
    for (const std::string& r : records) known = known || matches(line, r);
    if (!known) return "not a record" + where;
  }
  return "";
}

}  // namespace trajecta::testing

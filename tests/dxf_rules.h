// Checks a DXF drawing as its bytes stand: lines ended by CR LF, group
// codes and values paired, every number a finite one, the sections and
// tables opened and closed in their order, and every entity's layer in the
// layer table. Used by the fuzz target.
#pragma once

#include <charconv>
#include <cmath>
#include <system_error>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace trajecta::testing {

namespace dxf_rules {

// The value of a group code line ("  0", " 10", "210"); -1 when it is none.
inline int groupCode(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos || line.size() > 3) return -1;
  int code = 0;
  for (; at < line.size(); ++at) {
    if (line[at] < '0' || line[at] > '9') return -1;
    code = code * 10 + (line[at] - '0');
  }
  return code;
}

// A decimal number, finite, and nothing else: -?digits(.digits)?
inline bool finiteNumber(std::string_view text) {
  std::size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
  std::size_t digits = 0, point = 0;
  for (; at < text.size(); ++at) {
    if (text[at] >= '0' && text[at] <= '9') {
      ++digits;
    } else if (text[at] == '.' && point == 0) {
      point = at;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double value;
  auto read = std::from_chars(text.data(), text.data() + text.size(), value);
  return read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(value);
}

inline bool integer(std::string_view text) {
  std::size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at)
    if (text[at] < '0' || text[at] > '9') return false;
  return true;
}

}  // namespace dxf_rules

// Counts of what a DXF holds, for comparing with the drawing's figures.
struct DxfCounts {
  long long lines = 0;
  long long arcs = 0;
};

// Gives "" for a sound DXF drawing, else its first fault; counts its
// entities into `counts`.
inline std::string dxfFault(std::string_view dxf, DxfCounts& counts) {
  using namespace dxf_rules;
  enum Place { kOutside, kHeader, kTables, kTable, kEntities, kEnded } place = kOutside;
  std::vector<std::string_view> sections;
  std::set<std::string_view> layers;
  std::string_view tableName, object, objectLayer;  // the last group 0's value, and its layer
  bool entity = false;
  std::size_t number = 0;  // of the group code's line
  auto where = [&number] { return " at line " + std::to_string(number); };
  // The next line, without its CR LF; false at the end or a line ended otherwise.
  std::size_t at = 0;
  auto next = [&](std::string_view& line) {
    std::size_t end = dxf.find('\n', at);
    if (end == std::string_view::npos || end == at || dxf[end - 1] != '\r') return false;
    line = dxf.substr(at, end - 1 - at);
    at = end + 1;
    return true;
  };
  while (at < dxf.size()) {
    std::string_view codeLine, value;
    number += number == 0 ? 1 : 2;
    if (!next(codeLine)) return "a line not ended by CR LF" + where();
    if (at >= dxf.size()) return "a group code without its value" + where();
    if (!next(value)) return "a line not ended by CR LF" + where();
    int code = groupCode(codeLine);
    if (code < 0) return "not a group code: " + std::string(codeLine) + where();
    if (place == kEnded) return "something after EOF" + where();
    bool real = (code >= 10 && code <= 59) || (code >= 210 && code <= 239);
    bool whole = (code >= 60 && code <= 79) || (code >= 90 && code <= 99);
    if (real && !finiteNumber(value)) return "not a finite number: " + std::string(value) + where();
    if (whole && !integer(value)) return "not an integer: " + std::string(value) + where();
    if (code == 8) objectLayer = value;
    if (code == 2 && object == "SECTION") {
      if (value == "HEADER") place = kHeader;
      else if (value == "TABLES") place = kTables;
      else if (value == "ENTITIES") place = kEntities;
      else return "an unknown section: " + std::string(value) + where();
      sections.push_back(value);
    }
    if (code == 2 && object == "TABLE") tableName = value;
    if (code == 2 && object == "LAYER" && place == kTable && tableName == "LAYER") layers.insert(value);
    if (code != 0) continue;
    // The object before ends here.
    if (entity) {
      if (objectLayer.empty()) return "an entity without a layer: " + std::string(object) + where();
      if (layers.count(objectLayer) == 0)
        return "an entity on a layer not in the table: " + std::string(objectLayer) + where();
      ++(object == "LINE" ? counts.lines : counts.arcs);
    }
    entity = false;
    object = value;
    objectLayer = {};
    if (value == "LINE" || value == "ARC") {
      if (place != kEntities) return "an entity outside ENTITIES" + where();
      entity = true;
    } else if (value == "SECTION") {
      if (place != kOutside) return "a section inside a section" + where();
    } else if (value == "ENDSEC") {
      if (place == kOutside || place == kTable) return "ENDSEC out of place" + where();
      place = kOutside;
    } else if (value == "TABLE") {
      if (place != kTables) return "a table outside TABLES" + where();
      place = kTable;
    } else if (value == "ENDTAB") {
      if (place != kTable) return "ENDTAB without a table" + where();
      place = kTables;
    } else if (value == "EOF") {
      if (place != kOutside) return "EOF inside a section" + where();
      place = kEnded;
    } else if (value == "LAYER" || value == "LTYPE") {
      if (place != kTable) return "a table entry outside a table" + where();
    } else {
      return "an object of an unknown kind: " + std::string(value) + where();
    }
  }
  if (place != kEnded) return "no EOF";
  if (sections != std::vector<std::string_view>{"HEADER", "TABLES", "ENTITIES"}) return "sections out of order";
  if (layers.count("0") == 0) return "no layer 0";
  return "";
}

}  // namespace trajecta::testing

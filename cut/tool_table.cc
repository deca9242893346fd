/*
 * Turns a text list of cutters into a table and looks tools up in it. read() splits the list at
 * commas, checks each item and fills a separate table, which replaces the object's own only when
 * the whole list passes. Named tools stay sorted by number without duplicates, and names(), find()
 * and set() all depend on that order for their binary search.
 */
#include "cut/tool_table.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <string>

#include "platform/answers.h"

namespace trajecta::cut {

namespace {

// A number and nothing else, as the dialogue reads it: no white space,
// which it would skip, and nothing after it.
bool readNumber(std::string_view text, double& value) {
  if (text.empty() || text.find_first_of(" \t\n\v\f\r") != std::string_view::npos) return false;
  MemorySource source(text);
  AnswerReader reader(source);
  float read = 0;
  std::string rest;
  if (!reader.readNumber(read) || reader.readWord(rest) || !std::isfinite(read)) return false;
  // The value was read as a float and widened, so it has a float's precision; on failure `value`
  // is left untouched.
  value = double(read);
  return true;
}

// A tool number: digits only.
bool readToolNumber(std::string_view text, int& number) {
  // Ten digits are enough for INT_MAX (2147483647) and cannot overflow a long long, so the range
  // test can wait until the end. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return false;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > INT_MAX) return false;
  number = int(n);
  return true;
}

}  // namespace

ToolTable::Read ToolTable::read(std::string_view list) {
  *this = ToolTable();
  ToolTable table;
  // A wrong shape is only noted here and reading goes on, so a malformed item later in the list
  // still gives kBadList.
  Read worst = kRead;
  for (;;) {
    std::size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    std::size_t equals = item.find('=');
    // -1 marks a bare diameter; readToolNumber accepts no sign, so no number read can clash with
    // it.
    int number = -1;
    std::string_view shape = item;
    if (equals != std::string_view::npos) {
      if (!readToolNumber(item.substr(0, equals), number)) return kBadList;
      shape = item.substr(equals + 1);
    }
    std::size_t slash = shape.find('/');
    Tool tool;
    if (!readNumber(shape.substr(0, slash), tool.diameter)) return kBadList;
    // A corner needs a tool number: `2=6/3` is accepted, `6/3` alone is a bad list.
    if (slash != std::string_view::npos && (number < 0 || !readNumber(shape.substr(slash + 1), tool.cornerRadius)))
      return kBadList;
    if (tool.cornerRadius < 0) return kBadList;
    // A negative diameter outranks a large corner wherever it stands: `1=6/4,2=-5` and its reverse
    // both give kNegativeDiameter.
    if (tool.diameter < 0) {
      worst = kNegativeDiameter;
    } else if (tool.cornerRadius > tool.diameter / 2 && worst == kRead) {
      worst = kCornerTooLarge;
    }
    if (number < 0) {
      if (table.hasOther_) return kBadList;
      table.setEveryOther(tool);
    } else {
      if (table.names(number)) return kBadList;
      table.set(number, tool);
    }
    if (comma == std::string_view::npos) break;
    // After a trailing comma an empty item is left, which readNumber refuses.
    list.remove_prefix(comma + 1);
  }
  if (worst == kRead) *this = std::move(table);
  return worst;
}

bool ToolTable::names(int number) const {
  auto at = std::lower_bound(named_.begin(), named_.end(), number,
                             [](const Entry& e, int n) { return e.number < n; });
  return at != named_.end() && at->number == number;
}

// The pointer leads into the table itself, so a later set() or read() can invalidate it.
const Tool* ToolTable::find(int number) const {
  auto at = std::lower_bound(named_.begin(), named_.end(), number,
                             [](const Entry& e, int n) { return e.number < n; });
  if (at != named_.end() && at->number == number) return &at->tool;
  return hasOther_ ? &other_ : nullptr;
}

void ToolTable::set(int number, const Tool& tool) {
  auto at = std::lower_bound(named_.begin(), named_.end(), number,
                             [](const Entry& e, int n) { return e.number < n; });
  if (at != named_.end() && at->number == number) {
    at->tool = tool;
  } else {
    // Inserting at the lower bound keeps the entries sorted.
    named_.insert(at, {number, tool});
  }
}

void ToolTable::setEveryOther(const Tool& tool) {
  hasOther_ = true;
  other_ = tool;
}

}  // namespace trajecta::cut

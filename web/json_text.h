// A JSON text built piece by piece: how the module hands its small results
// and the description of its interface to the script, which parses each
// once. Strings are UTF-8 as given, escaped; numbers read back as the same
// doubles.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trajecta::web {

class JsonText {
 public:
  // An object ('{') or an array ('['), and its end ('}' or ']').
  JsonText& open(char bracket);
  JsonText& close(char bracket);
  // A member's name, which needs no escapes; its value comes next.
  JsonText& key(std::string_view name);

  JsonText& string(std::string_view text);
  // NaN is written null; an infinity as 1e999 of its sign, which a reader
  // of doubles takes for it.
  JsonText& number(double value);
  JsonText& integer(long long value);
  JsonText& null();
  JsonText& boolean(bool value);

  std::string_view text() const { return {text_.data(), used_}; }
  void clear();
  // Room for `size` bytes at once.
  void reserve(std::size_t size);

 private:
  // Where the next `size` bytes go; they count once `used_` moves on.
  char* room(std::size_t size);
  // The comma before a value or a member, unless it comes first.
  void separate();
  // `thousandths` / 1000 in decimal, without trailing zeros.
  void writeThousandths(long long thousandths);

  // Written up to used_; the rest is room (a large program's results are
  // megabytes, written a few bytes at a time).
  std::string text_;
  std::size_t used_ = 0;
  bool afterValue_ = false;
};

}  // namespace trajecta::web

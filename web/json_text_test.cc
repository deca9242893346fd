/*
 * Checks the JSON writer by comparing its whole text with the expected one: brackets and commas,
 * string escapes, then numbers. The string tests count on bytes above 0x7f passing through
 * unchanged, even where they form no valid UTF-8.
 */
#include "web/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace trajecta::web {
namespace {

TEST(JsonText, ObjectsArraysAndTheirCommas) {
  JsonText json;
  json.open('{').key("a").open('[').integer(1).integer(-2).open('{').close('}').close(']');
  json.key("b").null().key("c").open('[').boolean(true).boolean(false).close(']').close('}');
  EXPECT_EQ(json.text(), R"({"a":[1,-2,{}],"b":null,"c":[true,false]})");
  // The last close leaves a value behind it, so clearing must also forget that a comma is due, or
  // the next text would begin with one.
  json.clear();
  json.open('[').string("x").close(']');
  EXPECT_EQ(json.text(), R"(["x"])");
}

TEST(JsonText, StringsEscapedAndUtf8KeptAsItIs) {
  JsonText json;
  // The length is given because the tenth byte is a NUL, at which a view made from the bare
  // literal would end.
  json.string(std::string_view("\"\\\n\x01\x1f \xd0\xb4 \0", 10));
  EXPECT_EQ(json.text(), "\"\\\"\\\\\\n\\u0001\\u001f \xd0\xb4 \\u0000\"");
}

TEST(JsonText, EveryByteOfALongTextEscapedOrKeptWhereverItStands) {
  // The text is taken eight bytes at a time where it can be.
  for (int b = 0; b < 256; ++b) {
    for (int at = 0; at < 20; ++at) {
      // The literal is split because \xb4 would otherwise take the letters a to f after it as more
      // hex digits.
      std::string text = "\xd0\xb4" "abcdefghijklmnopqrstuvwxyz";
      text[std::size_t(at)] = char(b);
      std::string want = "\"";
      for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters below.
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') want += std::string("\\") + c;
        else if (c == '\n') want += "\\n";
        else if (byte < 0x20) want += "\\u00" + std::string(1, "0123456789abcdef"[byte >> 4]) + "0123456789abcdef"[byte & 15];
        else want += c;
      }
      want += "\"";
      JsonText json;
      json.string(text);
      EXPECT_EQ(json.text(), want) << b << " at " << at;
    }
  }
}

TEST(JsonText, NumbersReadBackAsTheSameDoubles) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "-0"},
      {141.90063850279674, "141.90063850279674"},
      {0.1, "0.1"},
      {-12.5, "-12.5"},
      {-0.001, "-0.001"},
      {1234.56, "1234.56"},
      {-7, "-7"},
      {0.0005, "0.0005"},
      {1.0 / 3, "0.3333333333333333"},
      {9007199254740993.0, "9007199254740992"},
      {1e21, "1000000000000000000000"},
      {std::numeric_limits<double>::infinity(), "1e999"},
      {-std::numeric_limits<double>::infinity(), "-1e999"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    JsonText json;
    json.number(c.value);
    EXPECT_EQ(json.text(), c.text) << c.text;
  }
}

}  // namespace
}  // namespace trajecta::web

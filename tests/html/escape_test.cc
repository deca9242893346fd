// Texts made HTML (html/escape.h): a program's code page 866 bytes and a
// file's name.
#include "html/escape.h"

#include <string>

#include <gtest/gtest.h>

namespace trajecta::html {
namespace {

TEST(EscapeProgramText, EscapesMarkupShowsControlsAndDecodesCodePage866) {
  struct Case {
    std::string text;
    std::string html;
  };
  const Case cases[] = {
      {"N1 G1 X100 Y-20\n", "N1 G1 X100 Y-20\n"},
      {"(<&>\"')", "(&lt;&amp;&gt;\"')"},
      {"\t", "\t"},
      {std::string("A\0B", 3), "A<i>^@</i>B"},
      {"X1\rY1", "X1<i>^M</i>Y1"},
      {"\x1b\x1f\x7f", "<i>^[</i><i>^_</i><i>^?</i>"},
      // ДЕТАЛЬ, ё and Ё, a box-drawing character and the no-break space.
      {"\x84\x85\x92\x80\x8b\x9c", "\xd0\x94\xd0\x95\xd0\xa2\xd0\x90\xd0\x9b\xd0\xac"},
      {"\xf1\xf0\xc9\xff", "\xd1\x91\xd0\x81\xe2\x95\x94\xc2\xa0"},
  };
  for (const Case& c : cases) {
    char out[kEscapedPerByte * 16];
    long n = escapeProgramText(c.text.data(), long(c.text.size()), out);
    EXPECT_EQ(std::string(out, std::size_t(n)), c.html);
  }
  // The most any byte takes.
  char out[kEscapedPerByte];
  for (int b = 0; b < 256; ++b) {
    char c = char(b);
    EXPECT_LE(escapeProgramText(&c, 1, out), kEscapedPerByte) << b;
  }
}

TEST(WriteName, EscapesMarkupAndReplacesWhatIsNotUtf8) {
  struct Case {
    const char* name;
    std::string html;
  };
  const Case cases[] = {
      {"PROG.UP", "PROG.UP"},
      {"a&b<c>\"d'.up", "a&amp;b&lt;c&gt;&quot;d'.up"},
      {"\xd0\x94\xd0\x95.up", "\xd0\x94\xd0\x95.up"},  // UTF-8 as it is
      {"\x84.up", "\xef\xbf\xbd.up"},                  // a lone byte of another encoding
  };
  for (const Case& c : cases) {
    MemorySink sink;
    TextOutput out(sink);
    writeName(c.name, out);
    out.flush();
    EXPECT_EQ(sink.bytes, c.html) << c.name;
  }
}

}  // namespace
}  // namespace trajecta::html

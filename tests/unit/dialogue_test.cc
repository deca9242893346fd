/*
 * Checks how a typed program name becomes a script name, with two tables of cases run through
 * outputNameFor. The first dot ends the stem if it is among the first 14 units; failing that the
 * stem is the first 8 units, a unit being a character or a byte by the second argument. ASCII
 * names must come out the same both ways, so the first table has one result for both and the
 * second has one for each.
 */
#include <string>

#include <gtest/gtest.h>

#include "apps/dialogue/dialogue.h"

namespace trajecta::dialogue {
namespace {

TEST(OutputName, FromTheTypedName) {
  struct Case {
    const char* typed;
    const char* output;
  } cases[] = {
      {"PROG.UP", "PROG.lsp"},
      {"A.B.C", "A.lsp"},
      {".UP", ".lsp"},
      {"PROG", "PROG.lsp"},
      {"PROGRAM12", "PROGRAM1.lsp"},
      {"ABCDEFGHIJKLMNO", "ABCDEFGH.lsp"},
      {"ABCDEFGHIJKLMN.", "ABCDEFGH.lsp"},
      {"ABCDEFGHIJKLM.U", "ABCDEFGHIJKLM.lsp"},
      {"ABCDEFGHIJKL.UP", "ABCDEFGHIJKL.lsp"},
      {"prog.up", "prog.lsp"},
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGH.lsp"},
      {"../dir/PROG.UP", ".lsp"},
      {"", ".lsp"},
  };
  for (const Case& c : cases) {
    for (bool utf8 : {false, true}) {
      std::string got = outputNameFor(c.typed, utf8);
      EXPECT_EQ(got, c.output) << c.typed;
      EXPECT_LT(got.size(), std::size_t(kOutputNameSize));
    }
  }
}

// A UTF-8 name is cut by its characters, a name of bytes by its bytes.
TEST(OutputName, ByCharactersOrByBytes) {
  struct Case {
    const char* typed;
    const char* characters;
    const char* bytes;
  } cases[] = {
      {"ДЕТАЛЬНАЯ12", "ДЕТАЛЬНА.lsp", "ДЕТА.lsp"},
      {"ДЕТАЛЬ.UP", "ДЕТАЛЬ.lsp", "ДЕТАЛЬ.lsp"},
      {"АБВГДЕЖЗИЙКЛМ.U", "АБВГДЕЖЗИЙКЛМ.lsp", "АБВГ.lsp"},
      {"АБВГДЕЖЗИЙКЛМН.", "АБВГДЕЖЗ.lsp", "АБВГ.lsp"},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀.U", "😀😀😀😀😀😀😀😀😀😀😀😀😀.lsp", "😀😀.lsp"},
      // Code page 866 bytes are no UTF-8: each counts as a character.
      {"\x8f\x90\x8e\x83\x8f\x90\x8e\x83\x8f", "\x8f\x90\x8e\x83\x8f\x90\x8e\x83.lsp",
       "\x8f\x90\x8e\x83\x8f\x90\x8e\x83.lsp"},
  };
  for (const Case& c : cases) {
    std::string characters = outputNameFor(c.typed, true);
    EXPECT_EQ(characters, c.characters) << c.typed;
    // Thirteen four-byte characters and .lsp make 56 bytes, the longest result here, so the size
    // has to be above 56.
    EXPECT_LT(characters.size(), std::size_t(kOutputNameSize));
    EXPECT_EQ(outputNameFor(c.typed, false), c.bytes) << c.typed;
  }
}

}  // namespace
}  // namespace trajecta::dialogue

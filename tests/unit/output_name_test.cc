/*
 * Runs a table of typed program names through outputNameFor and checks the script name that each
 * one gives, letter case kept, along with its length.
 */
#include <string>

#include <gtest/gtest.h>

#include "apps/dialogue/dialogue.h"

namespace trajecta::dialogue {
namespace {

TEST(OutputName, FromTheTypedName) {
  // In these cases the first dot ends the name if it is among the first 14 characters
  // (ABCDEFGHIJKLM.U keeps 13); otherwise the name is cut to 8.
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
    std::string got = outputNameFor(c.typed);
    EXPECT_EQ(got, c.output) << c.typed;
    EXPECT_LT(got.size(), std::size_t(kOutputNameSize));
  }
}

}  // namespace
}  // namespace trajecta::dialogue

// The console in the encoding of the program's locale: code page 866 bytes
// in the C locale or any that is not UTF-8, UTF-8 in a UTF-8 locale, where
// a typed UTF-8 name is also cut by its characters. Both editions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/expected.h"

namespace trajecta::e2e {
namespace {

const std::string kSecond = TRAJECTA2;
const std::string kFirst = TRAJECTA1;

// Always there in Debian's C library, whatever locales are generated.
const char kUtf8[] = "C.UTF-8";

// The texts as a UTF-8 terminal shows them, written here as this file's
// UTF-8, apart from the programs' tables.
const std::string kAskStartUtf8 = "Введите координаты начальной точки:\n";
const std::string kColourQuestionUtf8 = "\nЦвет по инструменту (Y/N)?\n";
const std::string kPressAnyKeyUtf8 = "Для продолжения нажмите любую клавишу!\n";
std::string writtenUtf8(const std::string& name) { return "\nФайл " + name + " записан на диск!\n"; }

// A complete dialogue of `program` with colours by tool, the keys awaited
// as the locale shows the texts.
Outcome converse(const std::string& program, const char* locale, const std::string& typed,
                 const TempDir& dir) {
  bool utf8 = locale == std::string(kUtf8);
  Options options;
  options.stdinBytes = typed + " 0 0 1.5\n";
  options.steps = {awaitThenKey(utf8 ? kColourQuestionUtf8 : kColourQuestion, "y"),
                   awaitThenKey(utf8 ? kPressAnyKeyUtf8 : kPressAnyKey, "\r")};
  options.locale = locale;
  return run(program, dir, options);
}

std::string completeOf(const std::string& program, const std::string& name) {
  return program == kFirst ? firstComplete(name) : secondComplete(name);
}

TEST(Encoding, TheConsoleInTheLocalesEncoding) {
  struct Case {
    const char* what;
    const char* locale;
    std::string typed;   // the control program's name, typed and on disk
    std::string script;  // the drawing script's name
  };
  const Case cases[] = {
      {"C locale", "C", "PROG.UP", "PROG.lsp"},
      {"a locale not installed, taken as C", "ru_RU.KOI8-R", "PROG.UP", "PROG.lsp"},
      {"UTF-8 locale", kUtf8, "PROG.UP", "PROG.lsp"},
      {"UTF-8 name without a dot", kUtf8, "ДЕТАЛЬНАЯ12", "ДЕТАЛЬНА.lsp"},
      {"UTF-8 name with a dot", kUtf8, "ДЕТАЛЬ.UP", "ДЕТАЛЬ.lsp"},
      {"UTF-8 name, dot as the 14th character", kUtf8, "АБВГДЕЖЗИЙКЛМ.U", "АБВГДЕЖЗИЙКЛМ.lsp"},
      {"UTF-8 name in the C locale: bytes", "C", "ДЕТАЛЬНАЯ12", "ДЕТА.lsp"},
  };
  for (const std::string& program : {kSecond, kFirst}) {
    TempDir reference;
    reference.write("PROG.UP", kWorkedExample);
    ASSERT_EQ(converse(program, "C", "PROG.UP", reference).status, program == kFirst ? 13 : 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(program + ", " + c.what);
      TempDir dir;
      dir.write(c.typed, kWorkedExample);
      Outcome got = converse(program, c.locale, c.typed, dir);
      EXPECT_EQ(got.status, program == kFirst ? 13 : 0);
      // The locale changes the console only, never the drawing script.
      EXPECT_EQ(dir.read(c.script), reference.read("PROG.lsp"));
      if (c.locale != std::string(kUtf8)) {
        EXPECT_EQ(got.out, completeOf(program, c.script));
        continue;
      }
      // Every text converted, and the name shown as typed, converted never.
      EXPECT_EQ(encoding::utf8ToCp866(got.out), completeOf(program, encoding::utf8ToCp866(c.script)));
      for (const std::string& text : {kAskStartUtf8, kColourQuestionUtf8, writtenUtf8(c.script), kPressAnyKeyUtf8}) {
        EXPECT_NE(got.out.find(text), std::string::npos) << text;
      }
    }
  }
}

// The plane warnings name the drawing script as it was typed, the longest
// name of two-byte letters whole.
TEST(Encoding, WarningsNameTheScriptAsTyped) {
  for (const std::string& program : {kSecond, kFirst}) {
    SCOPED_TRACE(program);
    TempDir dir;
    dir.write("АБВГДЕЖЗИЙКЛМ.U", "N1 G1 X1000\nN2 G2 G18 X500 Z500 I500\nN3 G3 G19 Y500 Z500 J500\n");
    Outcome got = converse(program, kUtf8, "АБВГДЕЖЗИЙКЛМ.U", dir);
    EXPECT_NE(got.out.find("WARNING!: в UP есть G18(XZ)- файл АБВГДЕЖЗИЙКЛМ.lsp использовать нельзя!)\n"
                           "WARNING!: в UP есть G19(YZ)- файл АБВГДЕЖЗИЙКЛМ.lsp использовать нельзя!)\n"),
              std::string::npos)
        << got.out;
  }
}

}  // namespace
}  // namespace trajecta::e2e

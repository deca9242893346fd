// What the operator sees and what the programs write, spelled out on the
// tests' side (code page 866 bytes), independently of the programs' own
// constants, and the common ways of running a dialogue.
#pragma once

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/driver.h"

namespace trajecta::e2e {

inline const std::string kBanner =
    "\t\x8f\xe0\xae\xa3\xe0\xa0\xac\xac\xa0 - \xa4\xa5\xaa\xae\xa4\xa8\xe0\xae\xa2\xe9\xa8\xaa"
    " (trajecta, (c) 2026 the trajecta authors)\n\n"
    " - \xaf\xa5\xe0\xa5\xa2\xae\xa4\xa8\xe2 UP-\xaf\xe0\xae\xa3\xe0\xa0\xac\xac\xe3 \xe1\xe2\xae"
    "\xa9\xaa\xa8 \x8d" "33 \xa2 \xe2\xe0\xa0\xa5\xaa\xe2\xae\xe0\xa8\xee \xa4\xa2\xa8\xa6\xa5\xad"
    "\xa8\xef \xe6\xa5\xad\xe2\xe0\xa0\n"
    "   \xe4\xe0\xa5\xa7\xeb \xa4\xab\xef \xaf\xe0\xae\xe1\xac\xae\xe2\xe0\xa0 \xa8 \xe0\xa5\xa4\xa0"
    "\xaa\xe2\xa8\xe0\xae\xa2\xa0\xad\xa8\xef \xa2 \xe1\xa8\xe1\xe2\xa5\xac\xa5 CAD ACAD R14.\n"
    " ===============================================\n\n";
// "\nВВЕДИТЕ ИМЯ ВХОДНОГО ФАЙЛА (максимум 15 символов):...\n"
inline const std::string kAskName =
    "\n\x82\x82\x85\x84\x88\x92\x85 \x88\x8c\x9f \x82\x95\x8e\x84\x8d\x8e\x83\x8e \x94\x80\x89\x8b"
    "\x80 (\xac\xa0\xaa\xe1\xa8\xac\xe3\xac 15 \xe1\xa8\xac\xa2\xae\xab\xae\xa2):...\n";
// "\nВВЕДИТЕ ИМЯ ВХОДНОГО ФАЙЛА:\n", the first edition's prompt.
inline const std::string kAskNameShort =
    "\n\x82\x82\x85\x84\x88\x92\x85 \x88\x8c\x9f \x82\x95\x8e\x84\x8d\x8e\x83\x8e \x94\x80\x89\x8b"
    "\x80:\n";
// "Введите координаты начальной точки:\n"
inline const std::string kAskStart =
    "\x82\xa2\xa5\xa4\xa8\xe2\xa5 \xaa\xae\xae\xe0\xa4\xa8\xad\xa0\xe2\xeb \xad\xa0\xe7\xa0\xab\xec"
    "\xad\xae\xa9 \xe2\xae\xe7\xaa\xa8:\n";
inline const std::string kXYZ = "x=y=z=";
// "\nЦвет по инструменту (Y/N)?\n"
inline const std::string kColourQuestion =
    "\n\x96\xa2\xa5\xe2 \xaf\xae \xa8\xad\xe1\xe2\xe0\xe3\xac\xa5\xad\xe2\xe3 (Y/N)?\n";
// "Для продолжения нажмите любую клавишу!\n"
inline const std::string kPressAnyKey =
    "\x84\xab\xef \xaf\xe0\xae\xa4\xae\xab\xa6\xa5\xad\xa8\xef \xad\xa0\xa6\xac\xa8\xe2\xa5 \xab\xee"
    "\xa1\xe3\xee \xaa\xab\xa0\xa2\xa8\xe8\xe3!\n";
// " Входной файл не найден!\n"
inline const std::string kInputNotFound =
    " \x82\xe5\xae\xa4\xad\xae\xa9 \xe4\xa0\xa9\xab \xad\xa5 \xad\xa0\xa9\xa4\xa5\xad!\n";
// "Не может записать выходной файл !\n"
inline const std::string kCannotWrite =
    "\x8d\xa5 \xac\xae\xa6\xa5\xe2 \xa7\xa0\xaf\xa8\xe1\xa0\xe2\xec \xa2\xeb\xe5\xae\xa4\xad\xae"
    "\xa9 \xe4\xa0\xa9\xab !\n";

// "\nФайл %s записан на диск!\n" with the name.
inline std::string written(const std::string& name) {
  return "\n\x94\xa0\xa9\xab " + name + " \xa7\xa0\xaf\xa8\xe1\xa0\xad \xad\xa0 \xa4\xa8\xe1\xaa!\n";
}

// The whole console of trajecta2 up to the name, and after a complete
// conversion writing `name`, with `messages` from the blocks.
inline const std::string kSecondUntilName = kBanner + kAskName;
inline std::string secondComplete(const std::string& name, const std::string& messages = "") {
  return kSecondUntilName + "\n" + kAskStart + kXYZ + kColourQuestion + messages + written(name) +
         kPressAnyKey;
}
inline std::string firstComplete(const std::string& name, const std::string& messages = "") {
  return kAskNameShort + kAskStart + kXYZ + kColourQuestion + messages + written(name) +
         kPressAnyKey;
}

// The drawing script's frame, and the worked example's control program.
inline const std::string kPrologue =
    "(defun v()\r\n(setvar \"cmdecho\" 0)\r\n"
    "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")\r\n";
inline const std::string kDefaultLayer = "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\r\n";
inline const std::string kChainClose = "\"\")\r\n";
inline const std::string kEpilogue = "\r\n)\r\n(command (v))\r\n(command \"_Zoom\" \"_All\")\r\n";
inline std::string script(const std::string& body) { return kPrologue + body + kEpilogue; }

// A file of the shared fixtures, whole.
inline std::string fixture(const char* name) {
  std::ifstream file(std::string(TRAJECTA_FIXTURES "/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}
inline const std::string kWorkedExample = fixture("worked_example.up");
// Its script from 0, 0, 1.5 with colours by tool.
inline std::string workedExampleScript() { return fixture("worked_example.lsp"); }
// Its script from 0, 0, 1.5 without colours by tool: the T word unread.
inline const std::string kWorkedExampleNoColour = fixture("worked_example_no_colours.lsp");

// A dialogue through the terminal: `input` on the standard input, the
// colour key once the question has appeared, the final key once the
// closing message has.
inline Options dialogue(std::string input, std::string colourKey, std::string finalKey = "\r") {
  Options options;
  options.stdinBytes = std::move(input);
  options.steps = {awaitThenKey(kColourQuestion, std::move(colourKey)),
                   awaitThenKey(kPressAnyKey, std::move(finalKey))};
  return options;
}

// The same answers with no terminal at all.
inline Options withoutTerminal(std::string input) {
  Options options;
  options.terminal = Terminal::kNone;
  options.stdinBytes = std::move(input);
  return options;
}

// A full disk under the dialogue: the worked example as FULL.UP, its
// script FULL.lsp a link to /dev/full, and the answers that convert it with
// colours by tool. False when the link cannot be made.
inline bool fullDiskDialogue(const TempDir& dir, Options& options) {
  dir.write("FULL.UP", kWorkedExample);
  if (::symlink("/dev/full", dir.path("FULL.lsp").c_str()) != 0) return false;
  options.stdinBytes = "FULL.UP\n0 0 1.5\n";
  options.steps = {awaitThenKey(kColourQuestion, "Y")};
  return true;
}

}  // namespace trajecta::e2e

// The wide command line, as Explorer and the console give it, whatever the
// code pages: every argument turned into UTF-8.
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/program_main.h"

// The C runtime expands the wildcards of the arguments ("trajecta *.UP"):
// cmd leaves them to the program, as every Windows console program knows.
extern "C" {
int _dowildcard = -1;
}

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments(static_cast<std::size_t>(argc));
  std::vector<char*> pointers;
  for (int k = 0; k < argc; ++k) {
    std::u16string_view wide(reinterpret_cast<const char16_t*>(argv[k]));
    trajecta::encoding::utf16ToUtf8(wide, arguments[std::size_t(k)]);
  }
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  return trajecta::programMain(argc, pointers.data());
}

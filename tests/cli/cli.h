// Running the built trajecta as an operator does, for the command-line
// tests: in a working directory of its own, with no terminal (or a
// pseudo-terminal of its own), its console bytes compared in the C locale.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "tests/e2e/driver.h"

namespace trajecta::cli_test {

inline const std::string kTrajecta = TRAJECTA;

// Runs trajecta with `arguments` in `dir`, no terminal, under `locale`.
inline e2e::Outcome trajecta(const e2e::TempDir& dir, std::vector<std::string> arguments,
                             const std::string& locale = "C") {
  e2e::Options options;
  options.arguments = std::move(arguments);
  options.terminal = e2e::Terminal::kNone;
  options.locale = locale;
  options.timeoutMs = 60000;
  return e2e::run(kTrajecta, dir, options);
}

// The console bytes of a text written here in UTF-8 as trajecta writes it
// in the C locale: code page 866.
inline std::string cp866(const std::string& utf8) { return encoding::utf8ToCp866(utf8); }

// Everything in the working directory, temporary files included: the
// paths below it in byte order, a directory's with "/" after it.
inline std::vector<std::string> listing(const e2e::TempDir& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(dir.work(), ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    std::string name = it->path().lexically_relative(dir.work()).string();
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace trajecta::cli_test

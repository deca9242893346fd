// libFuzzer target: arbitrary bytes as a control program, converted whole by
// both editions with colours by tool off and on, and once more from a start
// point taken from the input's last twelve bytes (infinities and NaN
// included). Every script must pass scriptFault; a fault aborts the run with
// the script on the standard error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/script_rules.h"
#include "tests/unit/convert.h"

namespace {

using namespace trajecta;
using namespace trajecta::testing;

void check(std::string_view program, const Options& options, const char* what) {
  Outcome outcome = convert(program, options);
  std::string fault = scriptFault(outcome.script, *options.rules);
  if (fault.empty()) return;
  std::fprintf(stderr, "fault (%s, colours %d): %s\n--- script ---\n%s\n--- end ---\n", what,
               options.colourByTool, fault.c_str(), outcome.script.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view program(reinterpret_cast<const char*>(data), size);
  for (const EditionRules* rules : {&kSecondEdition, &kFirstEdition}) {
    for (int colour : {0, 1}) {
      Options options;
      options.rules = rules;
      options.colourByTool = colour;
      check(program, options, rules == &kFirstEdition ? "first edition" : "second edition");
    }
  }
  if (size >= 12) {
    Options options;
    std::memcpy(&options.start.x, data + size - 12, 4);
    std::memcpy(&options.start.y, data + size - 8, 4);
    std::memcpy(&options.start.z, data + size - 4, 4);
    options.colourByTool = 1;
    check(program, options, "second edition, start point from the input");
  }
  return 0;
}

// libFuzzer target: arbitrary bytes as a control program, converted whole by
// both editions with colours by tool off and on, and once more from a start
// point taken from the input's last twelve bytes (infinities and NaN
// included). Every script must pass scriptFault; a fault aborts the run with
// the script on the standard error. Where no arc in the XZ or YZ plane is
// reported, both editions must draw the same but for their two records.
// Every conversion runs on one thread; a program of a few batches of lines,
// in batches far smaller than the streams' own, is converted once more
// with the threads, and must give the same bytes: a small program's lines
// and records then cross many batches and wrap the rings, and only a
// program of that many lines pays for the threads. The same bytes
// are also read as the operator's answers: a word, then numbers until one
// cannot be read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/answers.h"
#include "tests/script_rules.h"
#include "tests/unit/convert.h"

namespace {

using namespace trajecta;
using namespace trajecta::testing;

[[noreturn]] void fail(const char* what, int colours, const std::string& fault,
                       const std::string& script) {
  std::fprintf(stderr, "fault (%s, colours %d): %s\n--- script ---\n%s\n--- end ---\n", what,
               colours, fault.c_str(), script.c_str());
  std::abort();
}

// The batches of the threaded conversion, and the programs it is for.
constexpr int kSmallBatchBlocks = 16;
constexpr int kSmallBatchRecords = 24;
constexpr int kThreadedLines = 4 * kSmallBatchBlocks;

// One thread reads, converts and writes.
Options alone() {
  Options options;
  options.workers = options.finders = 0;
  return options;
}

Outcome check(std::string_view program, const Options& options, const char* what) {
  Outcome outcome = convert(program, options);
  std::string fault = scriptFault(outcome.script, *options.rules);
  if (!fault.empty()) fail(what, options.colourByTool, fault, outcome.script);
  return outcome;
}

// The script with the two records in which the editions differ made alike:
// one space after "_E", and the chain-restart comment without zero-fill.
std::string alike(std::string_view script) {
  std::string out;
  out.reserve(script.size());
  bool restart = false;
  while (!script.empty()) {
    std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end == std::string_view::npos ? script.size() : end + 1);
    script.remove_prefix(line.size());
    std::size_t e = line.find("\"_E\" ");
    std::size_t n = line.rfind(";N");
    if (e != std::string_view::npos) {
      std::size_t quote = line.find('"', e + 4);
      out.append(line.substr(0, e + 4)).append(" ");
      line.remove_prefix(quote);
    } else if (restart && n != std::string_view::npos) {
      std::size_t digits = n + 2 + (line[n + 2] == '-');
      out.append(line.substr(0, digits));
      line.remove_prefix(digits);
      while (line.size() > 1 && line[0] == '0' && line[1] >= '0' && line[1] <= '9') line.remove_prefix(1);
    }
    restart = line == "(command \"_LINE\"\r\r\n";
    out.append(line);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view program(reinterpret_cast<const char*>(data), size);
  for (int colour : {0, 1}) {
    Options options = alone();
    options.colourByTool = colour;
    Outcome second = check(program, options, "second edition");
    if (colour == 1 && std::count(program.begin(), program.end(), '\n') >= kThreadedLines) {
      Options threads;
      threads.colourByTool = 1;
      threads.batchBlocks = kSmallBatchBlocks;
      threads.batchRecords = kSmallBatchRecords;
      Outcome threaded = convert(program, threads);
      if (threaded.script != second.script || threaded.console != second.console)
        fail("threads", 1, "on one thread:\n" + second.script, threaded.script);
    }
    options.rules = &kFirstEdition;
    Outcome first = check(program, options, "first edition");
    // Without an arc in the XZ or YZ plane the editions draw the same, and
    // say the same on the console.
    if (second.console.find("WARNING!") == std::string::npos &&
        (alike(first.script) != alike(second.script) || first.console != second.console))
      fail("the editions differ", colour, "first edition:\n" + first.script, second.script);
  }
  {
    // As answers: the word holds no white space and stands in the input;
    // numbers are read until one fails, which then fails for good.
    MemorySource source(program);
    AnswerReader answers(source);
    std::string word;
    bool gotWord = answers.readWord(word);
    bool blank = program.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
    if (gotWord == blank || word.find_first_of(" \t\n\v\f\r") != std::string::npos ||
        program.find(word) == std::string_view::npos)
      fail("answers", 0, "the word read: " + word, std::string(program));
    float value = 0;
    int numbers = 0;
    while (numbers < 64 && answers.readNumber(value)) ++numbers;
    if (numbers < 64 && answers.readNumber(value))
      fail("answers", 0, "a number read after one that failed", std::string(program));
  }
  if (size >= 12) {
    Options options = alone();
    std::memcpy(&options.start.x, data + size - 12, 4);
    std::memcpy(&options.start.y, data + size - 8, 4);
    std::memcpy(&options.start.z, data + size - 4, 4);
    options.colourByTool = 1;
    check(program, options, "second edition, start point from the input");
  }
  return 0;
}

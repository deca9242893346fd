// libFuzzer target: arbitrary bytes as a control program, converted whole by
// both editions with colours by tool off (from the start point 0, 0, 0) and
// on (from a start point taken from the input's last twelve bytes,
// infinities and NaN included), the second edition with colours on as the
// command line converts it, into its script and its DXF. Every script of
// the second edition must pass scriptFault, and its DXF dxfFault with the
// entities of the drawing's figures. The first edition must write the
// second's script in its own two records where no arc in the XZ or YZ
// plane parts them (so that it is proved sound too), else pass scriptFault
// itself. A fault aborts the run with the script or the DXF on the
// standard error.
// Every conversion runs on one thread; a program of a few batches of lines,
// in batches far smaller than the streams' own, is converted once more
// with the threads, and must give the same bytes: a small program's lines
// and records then cross many batches and wrap the rings, and only a
// program of that many lines pays for the threads. The same bytes are also
// read as the operator's answers: a word, then numbers until one cannot be
// read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/word_reader.h"
#include "platform/answers.h"
#include "tests/dxf_rules.h"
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

// The batches of the threaded conversion, and the programs it is for: one
// in sixteen of those of a few batches, chosen by their bytes, so that the
// same program is always chosen or never.
constexpr int kSmallBatchBlocks = 16;
constexpr int kSmallBatchRecords = 24;
constexpr int kThreadedLines = 4 * kSmallBatchBlocks;

bool threadedFor(std::string_view program) {
  if (std::count(program.begin(), program.end(), '\n') < kThreadedLines) return false;
  std::uint32_t hash = 2166136261u;
  for (char c : program) hash = (hash ^ std::uint8_t(c)) * 16777619u;
  return hash % 16 == 0;
}

// One thread reads, converts and writes.
Options alone() {
  Options options;
  options.workers = options.finders = 0;
  return options;
}

Outcome check(std::string_view program, const Options& options, const char* what) {
  Outcome outcome = testing::convert(program, options);
  std::string fault = scriptFault(outcome.script, *options.rules);
  if (!fault.empty()) fail(what, options.colourByTool, fault, outcome.script);
  return outcome;
}

// The second edition's script as the first edition writes it where no arc
// is in the XZ or YZ plane: one space after "_E", and the chain-restart
// comment zero-filled to three digits.
std::string asFirstEdition(std::string_view script) {
  std::string out;
  out.reserve(script.size());
  bool restart = false;
  while (!script.empty()) {
    std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end == std::string_view::npos ? script.size() : end + 1);
    script.remove_prefix(line.size());
    if (startsWith(line, "(command \"_ARC\" ")) {
      std::size_t e = line.find("\"_E\" ");
      std::size_t quote = line.find('"', e + 4);
      out.append(line.substr(0, e + 4)).append(" ");
      line.remove_prefix(quote);
    } else if (restart && line.rfind(";N") != std::string_view::npos) {
      std::size_t digits = line.rfind(";N") + 2;
      if (line[digits] == '-') ++digits;
      std::size_t count = line.find('\r', digits) - digits;
      out.append(line.substr(0, digits));
      if (count < 3) out.append(3 - count, '0');
      line.remove_prefix(digits);
    }
    restart = line.size() == 19 && startsWith(line, "(command \"_LINE\"\r\r\n");
    out.append(line);
  }
  return out;
}

// Faults of the notes of a program of `blocks` blocks: each names one of
// them, in their order, and lies within a block's bytes of its line.
std::string notesFault(NoteList& notes, long long blocks) {
  std::string fault;
  long long last = 0;
  notes.forEach([&](const Note& n) {
    if (!fault.empty()) return;
    if (n.blockIndex < last || n.blockIndex >= blocks) fault = "a note of no block of the program";
    if (n.line < 1 || n.line > n.blockIndex + 1 || n.column < 0 || n.length < 0 || n.length > TextInput::kMaxLine)
      fault = "a note out of its line";
    if (std::strlen(n.text) == 0) fault = "a note without a text";
    last = n.blockIndex;
  });
  return fault;
}

// Appends `value` in decimal at `out`; gives the end.
char* decimal(char* out, long value) {
  if (value < 0) *out++ = '-', value = -value;
  char digits[24];
  int n = 0;
  do digits[n++] = char('0' + value % 10); while ((value /= 10) > 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

// Lines of well-formed words made from `seed`, each handed to `check` as
// it is made: N first, then any of X Y Z I J T each once and G numbers
// acted on, a number after each letter, parted by spaces, in lines of
// the reader's size. No heap and no printf: the inputs are many.
template <class Check>
void wellFormed(std::string_view seed, Check check) {
  static constexpr char kLetters[] = "XYZIJTG";
  static constexpr int kActed[] = {1, 2, 3, 4, 17, 18, 19};
  char line[TextInput::kMaxLine + 1];
  char* end = line;
  unsigned used = 0;
  long n = 0;
  auto begin = [&] {
    end = line;
    *end++ = 'N';
    end = decimal(end, n++);
    used = 0;
  };
  auto finish = [&] {
    *end++ = '\n';
    *end = '\0';
    check(line);
    begin();
  };
  begin();
  for (std::size_t k = 0; k + 1 < seed.size(); k += 2) {
    unsigned char what = static_cast<unsigned char>(seed[k]), value = static_cast<unsigned char>(seed[k + 1]);
    int letter = what % 8;
    if (letter == 7 || end - line > 80 || (letter < 6 && (used >> letter & 1) != 0)) {
      finish();
      if (letter == 7) continue;
    }
    used |= 1u << letter;
    long number = long(value) * (what >> 3) - 1000;
    *end++ = ' ';
    *end++ = kLetters[letter];
    if (letter == 6) {
      end = decimal(end, kActed[value % 7]);
    } else if (letter == 5) {
      end = decimal(end, value % 100);
    } else if (what & 0x80) {
      end = decimal(end, number / 10);
      *end++ = '.';
      end = decimal(end, std::labs(number % 10));
    } else {
      end = decimal(end, number);
    }
  }
  finish();
}

}  // namespace

// Inputs of up to half a kilobyte unless -max_len says otherwise: a
// program is converted block by block with little state between them, the
// long lines and many batches are reached within it (the threaded
// conversion's batches are small), and a longer input costs more for
// nothing more. (The lists spooled beyond a few hundred layers want
// -max_len=4096.)
// A smaller quarantine of freed memory than the sanitizer's default, and
// shorter stacks kept for each allocation: a fuzzing process makes and
// frees millions of conversions' strings, and much of its time went to
// fresh pages for them and to the stacks of their allocations.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32:malloc_context_size=10"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments;
  static char maxLength[] = "-max_len=512";
  for (int k = 0; k < *argc; ++k)
    if (std::strncmp((*argv)[k], "-max_len=", 9) == 0) return 0;
  arguments.assign(*argv, *argv + *argc);
  arguments.insert(arguments.begin() + 1, maxLength);
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view program(reinterpret_cast<const char*>(data), size);
  for (int colour : {0, 1}) {
    // Colours off from the start point 0, 0, 0; colours on from one taken
    // from the input, and as the command line converts it, into a script
    // and a DXF.
    Options options = alone();
    options.colourByTool = colour;
    if (colour == 1 && size >= 12) {
      std::memcpy(&options.start.x, data + size - 12, 4);
      std::memcpy(&options.start.y, data + size - 8, 4);
      std::memcpy(&options.start.z, data + size - 4, 4);
    }
    Outcome second;
    if (colour == 0) {
      second = check(program, options, "second edition");
    } else {
      options.notes = true;
      Drawing made = convertDrawing(program, options);
      options.notes = false;
      std::string noted = notesFault(made.result->notes, made.result->blocks);
      if (!noted.empty()) fail("notes", 1, noted, std::string(program));
      std::string fault = scriptFault(made.script, *options.rules);
      if (!fault.empty()) fail("second edition, start point from the input", 1, fault, made.script);
      DxfCounts counts;
      fault = dxfFault(made.dxf, counts);
      const drawing::LayerFigures& total = made.result->figures.total();
      if (fault.empty() && (counts.lines != total.lines || counts.arcs != total.arcs))
        fault = "entities not those of the figures";
      if (!fault.empty()) fail("DXF", 1, fault, made.dxf);
      second = {std::move(made.script), std::move(made.console)};
    }
    if (colour == 1 && threadedFor(program)) {
      // A thread for each part: reading, finding words, writing.
      Options threads = options;
      threads.workers = threads.finders = 1;
      threads.batchBlocks = kSmallBatchBlocks;
      threads.batchRecords = kSmallBatchRecords;
      Outcome threaded = testing::convert(program, threads);
      if (threaded.script != second.script || threaded.console != second.console)
        fail("threads", 1, "on one thread:\n" + second.script, threaded.script);
    }
    options.rules = &kFirstEdition;
    Outcome first = testing::convert(program, options);
    if (second.console.find("WARNING!") == std::string::npos) {
      // Without an arc in the XZ or YZ plane the editions draw the same but
      // for their two records, and say the same on the console.
      if (first.script != asFirstEdition(second.script) || first.console != second.console)
        fail("the editions differ", colour, "first edition:\n" + first.script, second.script);
    } else {
      std::string fault = scriptFault(first.script, kFirstEdition);
      if (!fault.empty()) fail("first edition", colour, fault, first.script);
    }
  }
  {
    // Well-formed words get no note of the reader's, line by line as the
    // reader reads them.
    BlockWords read;
    int gNumbers[kMaxGWords];
    WordNote notes[kMaxBlockNotes];
    wellFormed(program, [&](const char* line) {
      if (readWordsNoting(line, read, gNumbers, notes, kMaxBlockNotes) != 0)
        fail("a note of well-formed words", 1, noteKindId(notes[0].kind), line);
    });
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
  return 0;
}

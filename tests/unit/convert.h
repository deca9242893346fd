// Runs whole conversions in memory, for the tests, the fuzz target and the
// benchmarks.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "convert/conversion.h"
#include "engine/converter.h"
#include "lsp/script_writer.h"

namespace trajecta::testing {

struct Outcome {
  std::string script;   // the bytes of the drawing script, CR LF and all
  std::string console;  // what the converter said on the console
};

struct Options {
  StartPoint start{};
  int colourByTool = 0;
  const EditionRules* rules = &kSecondEdition;
  const char* outputName = "PROG.lsp";
  // Threads of the conversion; -1 leaves the machine's default.
  int workers = -1;  // ScriptStream::workers
  int finders = -1;  // BlockStream::finders
  // Batch sizes; 0 leaves the streams' own.
  int batchBlocks = 0;   // BlockStream::batchBlocks
  int batchRecords = 0;  // RecordStream::batchRecords
  // The command line's conversion looks for the reader's notes.
  bool notes = false;
};

// Converts `program` into `script`, the console messages into `console`;
// with `notes`, looks for the reader's notes and hands them, with every
// record, to `notes` too.
inline void convert(std::string_view program, const Options& options, ByteSink& script,
                    ByteSink& console, RecordWriter* notes = nullptr) {
  MemorySource source(program);
  // On the stack, not the heap: a fuzz run makes millions of conversions.
  TextInput input(source);
  TextOutput output(script);
  lsp::ScriptWriter writer(output, *options.rules);
  Converter converter({.input = &input,
                       .start = options.start,
                       .colourByTool = options.colourByTool != 0,
                       .rules = options.rules,
                       .console = &console,
                       .scriptName = options.outputName,
                       .writers = {&writer, notes},
                       .findNotes = notes != nullptr,
                       .findPlaces = notes != nullptr,
                       .workers = options.workers,
                       .finders = options.finders,
                       .batchBlocks = options.batchBlocks,
                       .batchRecords = options.batchRecords});
  converter.run();
  output.flush();
}

inline Outcome convert(std::string_view program, const Options& options = {}) {
  MemorySink script, console;
  convert(program, options, script, console);
  return {std::move(script.bytes), std::move(console.bytes)};
}

// What a conversion that looks for notes gives besides its script: its
// notes, its blocks' places and the moves the drawing leaves out, as the
// batches hand them to a writer.
struct Noted {
  std::string script;
  std::string console;
  std::vector<Note> notes;
  std::vector<BlockPlace> places;
  std::vector<Record> leftOut;
};

class NoteCollector : public RecordWriter {
 public:
  explicit NoteCollector(Noted& noted) : noted_(noted) {}
  void write(const RecordBatch& batch, BatchTurn& turn) override {
    turn.wait();
    noted_.notes.insert(noted_.notes.end(), batch.notes, batch.notes + batch.noteCount);
    noted_.places.insert(noted_.places.end(), batch.places, batch.places + batch.placeCount);
    for (int k = 0; k < batch.count; ++k)
      if (batch.records[k].kind == RecordKind::kLeftOut) noted_.leftOut.push_back(batch.records[k]);
  }

 private:
  Noted& noted_;
};

inline Noted convertNoting(std::string_view program, const Options& options = {}) {
  Noted noted;
  MemorySink script, console;
  NoteCollector collector(noted);
  convert(program, options, script, console, &collector);
  noted.script = std::move(script.bytes);
  noted.console = std::move(console.bytes);
  return noted;
}

// What the command line makes of a program: the script, the DXF and the
// figures.
struct Drawing {
  std::string script;
  std::string console;  // the converter's own messages, as the dialogue shows them
  std::string dxf;
  std::unique_ptr<convert::Result> result = std::make_unique<convert::Result>();
};

// Converts `program` as trajecta does, into its script and its DXF.
inline Drawing convertDrawing(std::string_view program, const Options& options = {}) {
  convert::Settings settings;
  settings.rules = options.rules;
  settings.start = options.start;
  settings.colourByTool = options.colourByTool;
  settings.workers = options.workers;
  settings.finders = options.finders;
  settings.notes = options.notes;
  MemoryText text(program);
  MemorySink script, console, dxf;
  settings.console = &console;
  settings.scriptName = options.outputName;
  TextOutput scriptOut(script), dxfOut(dxf);
  Drawing drawing;
  convert::convert(text, settings, {.script = &scriptOut, .dxf = &dxfOut}, *drawing.result);
  scriptOut.flush();
  dxfOut.flush();
  drawing.script = std::move(script.bytes);
  drawing.console = std::move(console.bytes);
  drawing.dxf = std::move(dxf.bytes);
  return drawing;
}

// The script with CR LF turned back into LF, for readable expectations.
inline std::string lf(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

inline constexpr char kPrologue[] =
    "(defun v()\n(setvar \"cmdecho\" 0)\n"
    "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")\n";
inline constexpr char kEpilogue[] = "\n)\n(command (v))\n(command \"_Zoom\" \"_All\")\n";
// Records of the body, in LF form.
inline const std::string kDefaultLayer = "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\n";
inline const std::string kOpen = "(command \"_LINE\"\n";
inline const std::string kClose = "\"\")\n";

// What the script holds between its prologue and its epilogue, in LF form.
inline std::string body(const std::string& script) {
  std::string s = lf(script);
  size_t from = std::strlen(kPrologue);
  size_t tail = std::strlen(kEpilogue);
  if (s.size() < from + tail || s.compare(0, from, kPrologue) != 0 ||
      s.compare(s.size() - tail, tail, kEpilogue) != 0)
    return "<no frame>" + s;
  return s.substr(from, s.size() - from - tail);
}

inline std::string readFile(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

}  // namespace trajecta::testing

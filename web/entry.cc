// The entry points of the WebAssembly module that trajecta.js runs: one
// conversion of a program held in memory, by trajecta's own command line
// (its options read, its conversion and its summary), the files' bytes
// and the drawing's tables handed to the script as they come, all as
// web/interface.h describes them. A module instance converts once; the
// script makes a fresh one for each program, so that all its memory comes
// back.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "compare/report.h"
#include "convert/conversion.h"
#include "convert/options.h"
#include "convert/output_kinds.h"
#include "convert/summary.h"
#include "convert/texts.h"
#include "drawing/pen.h"
#include "platform/console.h"
#include "platform/console_memory.h"
#include "web/drawn_table.h"
#include "web/interface.h"
#include "web/results.h"

// The script's: taking the rows of the drawing's tables that the columns
// show (see handOver below), and the next `size` bytes at `data` of file
// `file` (by its number in the interface's "files").
extern "C" __attribute__((import_module("trajecta"), import_name("rows"))) void trajectaRows();
extern "C" __attribute__((import_module("trajecta"), import_name("bytes"))) void trajectaBytes(int file,
                                                                                               const char* data,
                                                                                               long size);

namespace trajecta::web {

namespace {

// The command line of `size` bytes at `words`, each word ended by a NUL,
// read as trajecta reads its arguments.
convert::Parsed parseWords(const char* words, long size) {
  std::vector<std::string> arguments;
  for (long at = 0; at < size;) {
    std::string word(words + at);
    at += long(word.size()) + 1;
    arguments.push_back(std::move(word));
  }
  return convert::parseArguments(arguments);
}

// The rows of each column of kDrawnColumns that the script takes now.
Span gRows[kDrawnColumnCount];
// The small results of the last conversion (results.h).
JsonText gResults;
// The cut's height field, nx * ny doubles, row after row along Y, each
// along X; none without tools.
Span gHeights;

// What the conversion leaves for the script: it lives until the instance
// goes.
struct Converted {
  DrawnTable drawn;
  convert::Result result;
};

// Shows the script a batch's rows of the drawing's tables, and has it
// take them.
void handOver(const DrawnTable& d, std::size_t elements, std::size_t blocks) {
  for (int c = 0; c < kDrawnColumnCount; ++c) {
    const DrawnColumn& column = kDrawnColumns[c];
    gRows[c] = column.rows(d, column.table == DrawnRows::kElements ? elements : blocks);
  }
  trajectaRows();
}

// A file's bytes, handed to the script as they come, buffer by buffer.
class HandedFile : public ByteSink {
 public:
  explicit HandedFile(int file) : file_(file) {}
  bool write(const char* data, long size) override {
    trajectaBytes(file_, data, size);
    return true;
  }

 private:
  int file_;
};

// Converts `size` bytes of `program` by the command line `words` (each
// ended by a NUL: the options, then the program's name), into the outputs
// it asks for, or none when `noFiles`, and with the drawing's tables (its
// elements and blocks) unless `noTables`, and at most `notesPerLine` notes
// of a line in the results (all for 0); gives trajecta's exit status.
int convert(const char* program, long size, const char* words, long wordsSize, bool noFiles, bool noTables,
            int notesPerLine) {
  convert::Parsed parsed = parseWords(words, wordsSize);
  if (*parsed.error != '\0') {
    convert::writeUsageError(parsed);
    writeErrors(console::shownErrors(), gResults);
    return convert::kUsageError;
  }
  const convert::Options& options = parsed.options;
  const std::string& name = options.programs.front();

  // The memory the conversion takes, taken from the host at once: a
  // module's memory grows at each malloc beyond its end, and each growth
  // of a large memory costs a page a garbage collection of its own. About
  // as much as the summary and the lists take, and some.
  std::size_t room = (std::size_t(4) << 20) + std::size_t(size);
  void* taken = std::malloc(room);
  // Kept from the compiler, which would drop a malloc freed unused.
  __asm__ volatile("" : : "r"(taken) : "memory");
  std::free(taken);

  static Converted* const out = new Converted;
  convert::Settings settings = convert::settingsFor(options);
  // As trajecta's summary has them (the blocks' places come with the
  // drawing's tables).
  settings.notes = true;

  constexpr int kFiles = int(std::size(convert::kOutputKinds));
  std::unique_ptr<HandedFile> files[kFiles];
  std::unique_ptr<TextOutput> texts[kFiles];
  std::vector<std::string> written;
  convert::Outputs to;
  std::string shownName = name.substr(fileNameStart(name));
  to.name = shownName.c_str();
  if (!noTables) {
    out->drawn.drawFrom(out->result.figures, handOver);
    to.drawing = &out->drawn;
  }
  for (int f = 0; f < kFiles; ++f) {
    if (noFiles || (options.formats & convert::kOutputKinds[f].format) == 0) continue;
    files[f] = std::make_unique<HandedFile>(f);
    texts[f] = std::make_unique<TextOutput>(*files[f]);
    to.*convert::kOutputKinds[f].slot = texts[f].get();
    written.push_back(convert::outputNameFor(name, convert::kOutputKinds[f].extension, ""));
  }
  // The summary shows the first 20 notes, which a cut of 20 or more a
  // line keeps whole.
  if (notesPerLine > 0) out->result.notes.keepPerLine(std::max(notesPerLine, 20));
  MemoryText text(std::string_view(program, std::size_t(size)));
  convert::convert(text, settings, to, out->result);
  for (auto& t : texts)
    if (t) t->flush();
  convert::writeSummary(name, out->result, written);
  std::vector<int> layerIndexes;
  if (!noTables) layerIndexes = out->drawn.layerIndexes();
  writeResults(console::shownOutput(), out->result.blocks, out->result.figures, out->result.notes,
               out->result.cut, layerIndexes, gResults);
  if (out->result.cut.field != nullptr) {
    const cut::HeightField& field = *out->result.cut.field;
    gHeights = {field.data(), long(sizeof(double)) * field.nx() * field.ny()};
  }
  return convert::kAllWritten;
}

// Compares `olderSize` bytes at `older` with `newerSize` at `newer` by the
// command line `words` (as convert's: the options, then --compare and the
// two names); gives trajecta's exit status, 2 on a usage error or a cut
// that cannot be made.
int compareVersions(const char* older, long olderSize, const char* newer, long newerSize, const char* words,
                    long wordsSize) {
  convert::Parsed parsed = parseWords(words, wordsSize);
  if (*parsed.error == '\0' && !parsed.options.compare) parsed.error = convert::texts::kCompareTwo;
  if (*parsed.error != '\0') {
    convert::writeUsageError(parsed);
    writeErrors(console::shownErrors(), gResults);
    return convert::kUsageError;
  }
  const convert::Options& options = parsed.options;
  const compare::Settings settings = convert::compareSettingsFor(options);
  MemoryText olderText(std::string_view(older, std::size_t(olderSize)));
  MemoryText newerText(std::string_view(newer, std::size_t(newerSize)));
  static compare::Comparison* const c = new compare::Comparison;
  compare::compareVersions(olderText, newerText, settings, *c);
  const std::string& olderName = options.programs[0];
  const std::string& newerName = options.programs[1];
  if (c->cut.failure != compare::CutChanges::kNone) {
    // The same kinds of failure as a conversion's cut (apps/trajecta/comparing.cc).
    convert::CutResult why;
    why.failure = static_cast<convert::CutResult::Failure>(c->cut.failure);
    why.tool = c->cut.tool;
    why.fittingCell = c->cut.fittingCell;
    convert::writeCutFailed(c->cut.olderFailed ? olderName : newerName, why);
    writeErrors(console::shownErrors(), gResults);
    return convert::kUsageError;
  }
  compare::writeReport(console::output(), olderName.c_str(), newerName.c_str(), *c);
  writeComparison(console::shownOutput(), *c, gResults);
  return c->same() ? 0 : 1;
}

}  // namespace

}  // namespace trajecta::web

extern "C" {

// Room for `size` bytes of the script's, for the program and its words.
__attribute__((export_name("trajecta_alloc"))) void* trajectaAlloc(long size) {
  return std::malloc(std::size_t(size > 0 ? size : 1));
}

// Converts the program (see web::convert above).
__attribute__((export_name("trajecta_convert"))) int trajectaConvert(const char* program, long size,
                                                                     const char* words, long wordsSize,
                                                                     int noFiles, int noTables,
                                                                     int notesPerLine) {
  return trajecta::web::convert(program, size, words, wordsSize, noFiles != 0, noTables != 0, notesPerLine);
}

// Compares two versions (see web::compareVersions above).
__attribute__((export_name("trajecta_compare"))) int trajectaCompare(const char* older, long olderSize,
                                                                     const char* newer, long newerSize,
                                                                     const char* words, long wordsSize) {
  return trajecta::web::compareVersions(older, olderSize, newer, newerSize, words, wordsSize);
}

// The interface's description (interface.h), as JSON.
__attribute__((export_name("trajecta_interface"))) const char* trajectaInterface() {
  static const std::string* const text = [] {
    const char* formats[std::size(trajecta::convert::kOutputKinds)];
    for (std::size_t f = 0; f < std::size(formats); ++f) formats[f] = trajecta::convert::kOutputKinds[f].extension;
    return new std::string(trajecta::web::interfaceText(formats, int(std::size(formats))));
  }();
  return text->c_str();
}
__attribute__((export_name("trajecta_interface_size"))) long trajectaInterfaceSize() {
  return long(std::strlen(trajectaInterface()));
}

// The last conversion's results (results.h), as JSON.
__attribute__((export_name("trajecta_results"))) const char* trajectaResults() {
  return trajecta::web::gResults.text().data();
}
__attribute__((export_name("trajecta_results_size"))) long trajectaResultsSize() {
  return long(trajecta::web::gResults.text().size());
}

// The cut's heights (see gHeights), and their size in bytes (0 without
// tools).
__attribute__((export_name("trajecta_heights"))) const void* trajectaHeights() { return trajecta::web::gHeights.data; }
__attribute__((export_name("trajecta_heights_size"))) long trajectaHeightsSize() {
  return trajecta::web::gHeights.size;
}

// Where the rows of column `column` of the interface's "columns" are that
// the script takes now, and their size in bytes.
__attribute__((export_name("trajecta_rows"))) const void* trajectaRowsAt(int column) {
  return column >= 0 && column < trajecta::web::kDrawnColumnCount ? trajecta::web::gRows[column].data : nullptr;
}
__attribute__((export_name("trajecta_rows_size"))) long trajectaRowsSize(int column) {
  return column >= 0 && column < trajecta::web::kDrawnColumnCount ? trajecta::web::gRows[column].size : 0;
}

}  // extern "C"

// The entry points of the WebAssembly module that trajecta.js runs: one
// conversion of a program held in memory, by trajecta's own command line
// (its options read, its conversion and its summary), the files' bytes
// and the drawing's tables handed to the script as they come. A module
// instance converts once; the script makes a fresh one for each program,
// so that all its memory comes back.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/options.h"
#include "convert/output_kinds.h"
#include "convert/summary.h"
#include "drawing/pen.h"
#include "engine/notes.h"
#include "html/html_writer.h"
#include "platform/console_memory.h"
#include "platform/encoding.h"
#include "web/drawn_table.h"

// The script's: taking the rows of the drawing's tables that the parts
// show (see handOver below), and the next `size` bytes at `data` of file
// `file` (0 the script, 1 the DXF, 2 the page).
extern "C" __attribute__((import_module("trajecta"), import_name("rows"))) void trajectaRows();
extern "C" __attribute__((import_module("trajecta"), import_name("bytes"))) void trajectaBytes(int file,
                                                                                               const char* data,
                                                                                               long size);

namespace trajecta::web {

namespace {

// The parts of a conversion that the script copies out, by number (the
// same numbers as in trajecta.js).
enum Part : int {
  // (The files' bytes go to the script as they are written.)
  kSummary,       // the summary, UTF-8
  kErrors,        // what trajecta says on its standard error, UTF-8
  kLayerNames,    // each layer's name and a NUL
  kLayerFigures,  // doubles: lines, arcs, length for each layer
  kTotal,         // doubles: blocks, lines, arcs, length
  kExtents,       // doubles: any, min x y z, max x y z
  kOmissions,     // doubles: block index, N, reason, x y z for each
  kReasons,       // each reason's text and a NUL, by its number
  // A batch's rows of the elements' and the blocks' columns, while the
  // script takes them.
  kKind, kBlock, kLayer, kColour, kTop, kFront, kSide, kCentre, kRadius, kSweep,
  kBlockLine, kBlockColumn, kBlockPosition,
  kNotes,      // doubles: block index, N (NaN for none), line, column, length, kind for each
  kNoteKinds,  // each kind's id and a NUL, by its number
  kNoteTexts,  // each note's text and a NUL, UTF-8
  kLayerIndexes,  // ints: the index in the layers listed of each layer number of kLayer
  kParts
};

struct Span {
  const void* data = nullptr;
  long size = 0;
};
Span gParts[kParts];

template <class T, class Allocator>
void show(Part part, const std::vector<T, Allocator>& items, std::size_t count) {
  gParts[part] = {items.data(), long(count * sizeof(T))};
}
template <class T, class Allocator>
void show(Part part, const std::vector<T, Allocator>& items) {
  show(part, items, items.size());
}
void show(Part part, const std::string& text) { gParts[part] = {text.data(), long(text.size())}; }

// What the conversion leaves for the script: it lives until the instance
// goes.
struct Converted {
  std::string layerNames;
  std::vector<double> layerFigures, total, extents, omissions;
  std::string reasons;
  DrawnTable drawn;
  std::vector<double> notes;
  std::string noteKinds, noteTexts;
  std::vector<int> layerIndexes;
  convert::Result result;
};

// `tables`: whether the drawing's tables were asked for.
void gather(Converted& out, bool tables) {
  drawing::Figures& figures = out.result.figures;
  figures.forEachLayer([&out](const drawing::LayerFigures& layer) {
    char name[drawing::kLayerNameSize];
    out.layerNames.append(name, std::size_t(drawing::layerName(layer.layer, name)));
    out.layerNames.push_back('\0');
    out.layerFigures.insert(out.layerFigures.end(), {double(layer.lines), double(layer.arcs), layer.length});
  });
  const drawing::LayerFigures& total = figures.total();
  out.total = {double(out.result.blocks), double(total.lines), double(total.arcs), total.length};
  const drawing::Extents& box = figures.extents();
  out.extents = {box.any ? 1.0 : 0.0, box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z};
  figures.forEachOmission([&out](const drawing::Omission& o) {
    out.omissions.insert(out.omissions.end(), {double(o.blockIndex), double(o.block), double(int(o.reason)),
                                               o.at.x, o.at.y, o.at.z});
  });
  for (int reason = 0; reason <= int(drawing::Omitted::kOutOfRange); ++reason) {
    out.reasons += html::reasonText(drawing::Omitted(reason));
    out.reasons.push_back('\0');
  }
  if (tables) out.layerIndexes = out.drawn.layerIndexes();
  out.result.notes.forEach([&out](const Note& note) {
    out.notes.insert(out.notes.end(), {double(note.blockIndex), note.numbered ? double(note.block) : __builtin_nan(""),
                                       double(note.line), double(note.column), double(note.length),
                                       double(int(note.kind))});
    encoding::cp866ToUtf8(note.text, out.noteTexts);
    out.noteTexts.push_back('\0');
  });
  for (int k = 0; k < kNoteKinds; ++k) {
    out.noteKinds += noteKindId(NoteKind(k));
    out.noteKinds.push_back('\0');
  }
}

void showAll(const Converted& out) {
  show(kSummary, console::shownOutput());
  show(kLayerNames, out.layerNames);
  show(kLayerFigures, out.layerFigures);
  show(kTotal, out.total);
  show(kExtents, out.extents);
  show(kOmissions, out.omissions);
  show(kReasons, out.reasons);
  show(kLayerIndexes, out.layerIndexes);
  show(kNotes, out.notes);
  show(kNoteKinds, out.noteKinds);
  show(kNoteTexts, out.noteTexts);
}

// Shows the script a batch's rows of the drawing's tables, and has it
// take them.
void handOver(const DrawnTable& d, std::size_t n, std::size_t blocks) {
  show(kKind, d.kind, n);
  show(kBlock, d.block, n);
  show(kLayer, d.layer, n);
  show(kColour, d.colour, n);
  show(kTop, d.top, 4 * n);
  show(kFront, d.front, 4 * n);
  show(kSide, d.side, 4 * n);
  show(kCentre, d.centre, 2 * n);
  show(kRadius, d.radius, n);
  show(kSweep, d.sweep, 2 * n);
  show(kBlockLine, d.blockLine, blocks);
  show(kBlockColumn, d.blockColumn, blocks);
  show(kBlockPosition, d.blockPosition, 3 * blocks);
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
// elements and blocks) unless `noTables`; gives trajecta's exit status.
int convert(const char* program, long size, const char* words, long wordsSize, bool noFiles, bool noTables) {
  std::vector<std::string> arguments;
  for (long at = 0; at < wordsSize;) {
    std::string word(words + at);
    at += long(word.size()) + 1;
    arguments.push_back(std::move(word));
  }
  convert::Parsed parsed = convert::parseArguments(arguments);
  if (*parsed.error != '\0') {
    convert::writeUsageError(parsed);
    show(kErrors, console::shownErrors());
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

  std::unique_ptr<HandedFile> files[3];
  std::unique_ptr<TextOutput> texts[3];
  std::vector<std::string> written;
  convert::Outputs to;
  std::string shownName = name.substr(fileNameStart(name));
  to.name = shownName.c_str();
  if (!noTables) {
    out->drawn.drawFrom(out->result.figures, handOver);
    to.drawing = &out->drawn;
  }
  for (int f = 0; f < 3; ++f) {
    if (noFiles || (options.formats & convert::kOutputKinds[f].format) == 0) continue;
    files[f] = std::make_unique<HandedFile>(f);
    texts[f] = std::make_unique<TextOutput>(*files[f]);
    to.*convert::kOutputKinds[f].slot = texts[f].get();
    written.push_back(convert::outputNameFor(name, convert::kOutputKinds[f].extension, ""));
  }
  convert::MemoryText text(std::string_view(program, std::size_t(size)));
  convert::convert(text, settings, to, out->result);
  for (auto& t : texts)
    if (t) t->flush();
  convert::writeSummary(name, out->result, written);
  gather(*out, !noTables);
  showAll(*out);
  return convert::kAllWritten;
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
                                                                     int noFiles, int noTables) {
  return trajecta::web::convert(program, size, words, wordsSize, noFiles != 0, noTables != 0);
}

// Where part `part` of the conversion is, and its size in bytes.
__attribute__((export_name("trajecta_part"))) const void* trajectaPart(int part) {
  return part >= 0 && part < trajecta::web::kParts ? trajecta::web::gParts[part].data : nullptr;
}
__attribute__((export_name("trajecta_part_size"))) long trajectaPartSize(int part) {
  return part >= 0 && part < trajecta::web::kParts ? trajecta::web::gParts[part].size : 0;
}

}  // extern "C"

/*
 * Converts a program in one or two passes over the same text. The first collects the figures and,
 * if asked for, writes the script; the second runs only for a DXF, whose writer is given those
 * figures before its first record. Both go through pass(), which builds a fresh converter each
 * time.
 */
#include "apps/trajecta/conversion.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "dxf/dxf_writer.h"
#include "engine/converter.h"
#include "lsp/script_writer.h"

namespace trajecta::cli {

namespace {

// One pass of the converter over the program, with `writers`; gives the
// records noted, or -1 when the program could not be read.
long long pass(ProgramText& text, const Settings& settings, RecordWriter* const* writers, int count,
               long long& blocks, ByteSink* console) {
  ByteSource* source = text.fromStart();
  if (source == nullptr) return -1;
  TextInput input(*source);
  auto converter = std::make_unique<Converter>();
  converter->inputFile = &input;
  converter->startPoint = settings.start;
  converter->colourByTool = settings.colourByTool;
  converter->rules = settings.rules;
  converter->console = console;
  std::snprintf(converter->outputName, sizeof converter->outputName, "%s", settings.scriptName);
  // A negative count leaves the converter's own default in place; 0 is passed on.
  if (settings.workers >= 0) converter->records.workers = settings.workers;
  if (settings.finders >= 0) converter->blocks.finders = settings.finders;
  for (int k = 0; k < count; ++k) converter->records.addWriter(*writers[k]);
  converter->run();
  blocks = converter->blocksRead;
  return input.failed() ? -1 : converter->records.noted();
}

}  // namespace

void convert(ProgramText& text, const Settings& settings, const Outputs& outputs, Result& result) {
  std::optional<lsp::ScriptWriter> script;
  RecordWriter* first[] = {&result.figures, nullptr};
  int firstCount = 1;
  if (outputs.script != nullptr) first[firstCount++] = &script.emplace(*outputs.script, *settings.rules);
  long long noted = pass(text, settings, first, firstCount, result.blocks, settings.console);
  if (noted < 0) {
    result.readFailed = true;
    return;
  }
  if (outputs.dxf == nullptr) return;

  dxf::DxfWriter dxf(*outputs.dxf);
  dxf.begin(result.figures);
  RecordWriter* second[] = {&dxf};
  long long blocks = 0;
  // No console this time, or the converter's messages would be given twice.
  long long again = pass(text, settings, second, 1, blocks, nullptr);
  dxf.finish();
  result.readFailed = again < 0;
  // Both counts must match the first pass: 120 records and then 118 means the text changed in
  // between, so the figures no longer fit. A failed read is not also called changed.
  result.changed = !result.readFailed && (again != noted || blocks != result.blocks);
}

}  // namespace trajecta::cli

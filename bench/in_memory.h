// A whole conversion of a control program held in memory, for the
// benchmarks: nothing but the engine's own work is measured.
#pragma once

#include <memory>
#include <string_view>

#include "engine/converter.h"

namespace trajecta::bench {

// Converts `program` with colours by tool (second edition), the drawing
// script to `script` and the console messages to `console`.
inline void convertInMemory(std::string_view program, ByteSink& script, ByteSink& console) {
  MemorySource source(program);
  auto input = std::make_unique<TextInput>(source);
  auto output = std::make_unique<TextOutput>(script);
  auto converter = std::make_unique<Converter>();
  converter->inputFile = input.get();
  converter->outputFile = output.get();
  converter->colourByTool = 1;
  converter->console = &console;
  converter->run();
  output->flush();
}

}  // namespace trajecta::bench

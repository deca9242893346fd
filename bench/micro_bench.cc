// Microbenchmarks of the three hot parts of a conversion: writing a
// coordinate, reading a block, and a whole conversion in memory. Built by
// the `bench` preset:
//
//   cmake --preset bench && cmake --build --preset bench
//   build/bench/bench/micro_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/program_generator.h"
#include "engine/converter.h"
#include "tests/unit/convert.h"
#include "numbers/number_format.h"

using namespace trajecta;

namespace {

// Positions as a program sums them: words in hundredths, as floats, times
// 0.01, kept within half a metre.
std::vector<double> coordinates(std::size_t count) {
  std::vector<double> values;
  std::uint64_t state = 7;
  double position = 0;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    float word = float(long((state >> 33) % 8001) - 4000);
    if ((state >> 20) % 10 == 0) word += 0.5f;
    position += double(word) * 0.01;
    if (position > 500 || position < -500) position = 0;
    values.push_back(position);
  }
  return values;
}

class NullSink : public ByteSink {
 public:
  bool write(const char*, long) override { return true; }
};

void FormatCoordinate(benchmark::State& state) {
  std::vector<double> values = coordinates(1 << 16);
  int decimals = int(state.range(0));
  char out[kFixedTextSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatFixed(values[i++ & 0xFFFF], decimals, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatCoordinate)->Arg(2)->Arg(3);

// The long way, from the 17 digits, for comparison.
void FormatCoordinateFromDigits(benchmark::State& state) {
  std::vector<double> values = coordinates(1 << 16);
  char out[kFixedTextSize];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatFixedFromDigits(values[i++ & 0xFFFF], 2, out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FormatCoordinateFromDigits);

void ReadBlock(benchmark::State& state) {
  // The block texts as the converter reads them.
  std::string text = bench::generateProgram(1000, 1);
  MemorySource source(text);
  auto input = std::make_unique<TextInput>(source);
  std::vector<std::string> blocks;
  char line[TextInput::kMaxLine + 1];
  while (input->readLine(line)) blocks.push_back(line);
  auto converter = std::make_unique<Converter>(ConverterSetup{.colourByTool = true});
  char blockText[kBlockTextSize];
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& block = blocks[i++ % blocks.size()];
    std::memcpy(blockText, block.c_str(), block.size() + 1);
    converter->parseBlock(blockText);
    benchmark::DoNotOptimize(converter->state().current);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReadBlock);

void ConvertInMemory(benchmark::State& state) {
  std::string text = bench::generateProgram(100000, 1);
  for (auto _ : state) {
    NullSink script, console;
    testing::convert(text, {.colourByTool = 1}, script, console);
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(ConvertInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Measures the conversion: blocks per second and bytes per second for a
// large generated control program (bench/program_generator.h), read from memory and written to a sink
// that only counts, and the peak memory of the process.
//
//   convert_bench [blocks]    (default 2,000,000)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/program_generator.h"
#include "tests/unit/convert.h"

using namespace trajecta;

namespace {

class CountingSink : public ByteSink {
 public:
  bool write(const char*, long size) override {
    bytes += size;
    return true;
  }
  long long bytes = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long blocks = argc > 1 ? std::atol(argv[1]) : 2000000;
  std::string text = bench::generateProgram(blocks, 1);
  CountingSink script, console;
  auto start = std::chrono::steady_clock::now();
  testing::convert(text, {.colourByTool = 1}, script, console);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("blocks            %ld\n", blocks);
  std::printf("program bytes     %zu\n", text.size());
  std::printf("script bytes      %lld\n", script.bytes);
  std::printf("seconds           %.3f\n", seconds);
  std::printf("blocks per second %.0f\n", double(blocks) / seconds);
  std::printf("MB in per second  %.1f\n", double(text.size()) / seconds / 1e6);
  std::printf("peak RSS (KiB)    %ld (the program text itself included)\n", usage.ru_maxrss);
  return 0;
}

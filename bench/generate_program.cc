// Writes a large control program for the benchmarks (bench/program_generator.h).
//
//   generate_program <bytes> <seed> <file>
#include <cstdio>
#include <cstdlib>

#include "bench/program_generator.h"

using trajecta::bench::Generator;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: generate_program <bytes> <seed> <file>\n");
    return 2;
  }
  long long wanted = std::atoll(argv[1]);
  Generator generator(std::strtoull(argv[2], nullptr, 10));
  // Binary mode keeps each CR LF as the generator wrote it on every system.
  std::FILE* file = std::fopen(argv[3], "wb");
  if (file == nullptr) {
    std::perror(argv[3]);
    return 1;
  }
  std::fputs("%\r\n", file);
  long long written = 3;
  char line[Generator::kMaxBlock];
  // Blocks are written whole, so the file ends with the first block that reaches the wanted size
  // and may pass it by less than one block. A size of 3 or less leaves just the "%" line.
  while (written < wanted) {
    int n = generator.block(line);
    std::fwrite(line, 1, std::size_t(n), file);
    written += n;
  }
  if (std::fclose(file) != 0) {
    std::perror(argv[3]);
    return 1;
  }
  return 0;
}

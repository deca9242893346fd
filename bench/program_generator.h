// Large control programs for the benchmarks, the same bytes for the same
// seed on every system. The mix is that of a real milling job: about 60%
// straight moves in X, Y and Z, 30% XY arcs with their centre offsets, a
// tool change every few hundred blocks, the rest dwells, comments, spindle
// and feed words and stray characters; every block numbered, CR LF lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace trajecta::bench {

// splitmix64: small, fast and fully defined, unlike the distributions of
// <random>, whose results differ between standard libraries.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number in [0, n).
  int below(int n) { return int(next() % std::uint64_t(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

// One axis of the path, kept within about half a metre of its origin so
// that the coordinates have the digits of a real part.
struct Axis {
  long position = 0;  // hundredths of a millimetre
  long step(Random& random, long largest) {
    long s = long(random.below(int(largest))) + 1;
    bool back = position > 50000 || (position > -50000 && random.chance(50));
    s = back ? -s : s;
    position += s;
    return s;
  }
};

// A length in hundredths, now and then with a fraction as written by hand.
inline int putLength(char* out, char letter, long value, Random& random) {
  if (random.chance(10)) return std::sprintf(out, " %c%ld.5", letter, value);
  return std::sprintf(out, " %c%ld", letter, value);
}

// Writes the blocks of one program, one at a time.
class Generator {
 public:
  // Room for the longest block that block() writes.
  static constexpr int kMaxBlock = 160;

  explicit Generator(std::uint64_t seed) : random_(seed) {}

  // The next block, CR LF included, into `out`; gives its length.
  // REQUIRES: `out` has room for kMaxBlock characters.
  int block(char* out) {
    char* p = out;
    p += std::sprintf(p, "N%ld", number_);
    number_ += 1;
    int kind = random_.below(100);
    if (--untilTool_ <= 0) {
      untilTool_ = 200 + random_.below(400);
      p += std::sprintf(p, " T%d M06 S%d", 1 + random_.below(12), 800 + 100 * random_.below(20));
      p += putLength(p, 'Z', z_.step(random_, 500), random_);
    } else if (kind < 60) {
      p += straight(p);
    } else if (kind < 90) {
      p += arc(p);
    } else if (kind < 93) {
      p += std::sprintf(p, " G4 X%d", 50 + random_.below(300));
    } else if (kind < 96) {
      p += std::sprintf(p, " (pass %d, finish %d)", random_.below(40), random_.below(9));
    } else if (kind < 98) {
      p += std::sprintf(p, " F%d M08", 100 + 10 * random_.below(60));
    } else {
      p += std::sprintf(p, " /* %% ;");
    }
    *p++ = '\r';
    *p++ = '\n';
    return int(p - out);
  }

 private:
  int straight(char* out) {
    char* p = out;
    if (!straightMode_ || random_.chance(5)) p += std::sprintf(p, " G1");
    straightMode_ = true;
    int axes = 1 + random_.below(7);  // a non-empty subset of X, Y, Z
    if (axes & 1) p += putLength(p, 'X', x_.step(random_, 4000), random_);
    if (axes & 2) p += putLength(p, 'Y', y_.step(random_, 4000), random_);
    if (axes & 4) p += putLength(p, 'Z', z_.step(random_, 300), random_);
    return int(p - out);
  }

  int arc(char* out) {
    char* p = out;
    p += std::sprintf(p, " G%d", 2 + random_.below(2));
    straightMode_ = false;
    // Never a full circle: an arc moves in X or Y or both.
    long dx = x_.step(random_, 3000);
    long dy = y_.step(random_, 3000);
    p += std::sprintf(p, " X%ld Y%ld", dx, dy);
    long i = long(random_.below(6000)) - 3000;
    long j = long(random_.below(6000)) - 3000;
    if (i != 0) p += std::sprintf(p, " I%ld", i);
    if (j != 0 || i == 0) p += std::sprintf(p, " J%ld", j);
    return int(p - out);
  }

  Random random_;
  Axis x_, y_, z_;
  long number_ = 1;
  int untilTool_ = 1;
  bool straightMode_ = true;
};

// A whole program of `blocks` blocks, after its "%" line.
inline std::string generateProgram(long blocks, std::uint64_t seed) {
  Generator generator(seed);
  std::string text = "%\r\n";
  char line[Generator::kMaxBlock];
  for (long n = 0; n < blocks; ++n) text.append(line, std::size_t(generator.block(line)));
  return text;
}

}  // namespace trajecta::bench

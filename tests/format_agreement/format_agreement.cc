// Proves, value by value, that formatFixed writes exactly what the long way
// from the 17 digits writes, on the values where the two could part: every
// thousandth, the doubles at and next to every half of the last decimal,
// doubles whose 17 digits are a tie themselves,
// coordinates summed as the converter sums them, and random doubles of
// every size. The quick set runs as a test; --full checks 3.6 thousand
// million. Both use every core.
//
//   format_agreement [--full]
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "numbers/number_format.h"

using namespace trajecta;

namespace {

struct Tally {
  std::atomic<long long> values{0};
  std::atomic<long long> longWay{0};
  std::atomic<long long> disagreements{0};
};

// Counts of the sets.
struct Sizes {
  long long thousandths;  // every k/1000 with |k| up to this
  long long halves;       // every half (2k+1)/(2*10^d) with |k| up to this
  long long coordinates;  // points of random paths
  long long randoms;      // random doubles, of any size and of coordinate size
};

class Checker {
 public:
  explicit Checker(Tally& tally) : tally_(tally) {}
  ~Checker() {
    tally_.values += values_;
    tally_.longWay += longWay_;
  }

  void check(double value, int decimals) {
    char fast[kFixedTextSize], digits[kFixedTextSize];
    int n = formatFixed(value, decimals, fast);
    int m = formatFixedFromDigits(value, decimals, digits);
    ++values_;
    if (fixedNeedsDigits(value, decimals)) ++longWay_;
    if (n == m && std::memcmp(fast, digits, size_t(n)) == 0) return;
    if (tally_.disagreements++ < 20)
      std::printf("DISAGREE %a (%.17g) with %d decimals: %s, the long way %s\n", value, value,
                  decimals, fast, digits);
  }

 private:
  Tally& tally_;
  long long values_ = 0;
  long long longWay_ = 0;
};

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Part `part` of `parts` of [-limit, limit].
void range(long long limit, int part, int parts, long long& from, long long& to) {
  long long span = 2 * limit + 1;
  from = -limit + span * part / parts;
  to = -limit + span * (part + 1) / parts;
}

void thousandths(const Sizes& sizes, int part, int parts, Tally& tally) {
  Checker c(tally);
  long long from, to;
  range(sizes.thousandths, part, parts, from, to);
  for (long long k = from; k < to; ++k) {
    double v = double(k) / 1000.0;
    for (int d = 0; d <= 3; ++d) c.check(v, d);
  }
}

void halves(const Sizes& sizes, int part, int parts, Tally& tally) {
  Checker c(tally);
  long long from, to;
  range(sizes.halves, part, parts, from, to);
  for (int d = 0; d <= 3; ++d) {
    double unit = 2.0 * std::pow(10.0, d);
    for (long long k = from; k < to; ++k) {
      double half = double(2 * k + 1) / unit;
      double below = std::nextafter(half, -INFINITY), above = std::nextafter(half, INFINITY);
      c.check(std::nextafter(below, -INFINITY), d);
      c.check(below, d);
      c.check(half, d);
      c.check(above, d);
      c.check(std::nextafter(above, INFINITY), d);
    }
  }
}

// Positions summed from single-precision words times 0.01, as a control
// program's increments are.
void coordinates(const Sizes& sizes, int part, int parts, Tally& tally) {
  Checker c(tally);
  std::uint64_t seed = 0x1234 + std::uint64_t(part);
  double position = 0;
  for (long long i = part; i < sizes.coordinates; i += parts) {
    std::uint64_t r = mix(++seed);
    float word = float(long(r % 20001) - 10000);
    if (r & (1 << 20)) word += 0.5f;
    if ((r & (3 << 21)) == 0) word = float(long(r % 2000001) - 1000000) / 1000.0f;
    position += double(word) * 0.01;
    if (std::fabs(position) > 1e7) position = 0;
    c.check(position, 2);
    c.check(position, 3);
  }
}

void randoms(const Sizes& sizes, int part, int parts, Tally& tally) {
  Checker c(tally);
  std::uint64_t seed = 0xABCDEF + std::uint64_t(part) * 0x100000001ULL;
  for (long long i = part; i < sizes.randoms; i += parts) {
    std::uint64_t bits = mix(++seed);
    double any;
    std::memcpy(&any, &bits, sizeof any);
    // The same mantissa with an exponent from 2^-14 to 2^44: the range
    // around the fast way's edges.
    std::uint64_t near = (bits & 0x800FFFFFFFFFFFFFULL) | (std::uint64_t(1023 - 14 + (bits >> 52) % 59) << 52);
    double coordinate;
    std::memcpy(&coordinate, &near, sizeof coordinate);
    for (int d = 0; d <= 3; ++d) {
      c.check(any, d);
      c.check(coordinate, d);
    }
  }
}

// Doubles whose exact decimal form has 18 significant digits, the last a 5:
// their 17-digit form is itself a tie, broken to even by the long way. Such
// a double is K + j/2^s, K of k digits, j odd, s = 18 - k.
void exactTies(const Sizes& sizes, int part, int parts, Tally& tally) {
  Checker c(tally);
  std::uint64_t seed = 0x5EED + std::uint64_t(part);
  for (long long i = part; i < sizes.halves; i += parts) {
    for (int k = -3; k <= 12; ++k) {
      int s = 18 - k;
      double scale = std::ldexp(1.0, -s);
      std::uint64_t r = mix(++seed);
      double v;
      if (k >= 1) {
        double low = std::pow(10.0, k - 1);
        double whole = low + double(r % std::uint64_t(9 * low));
        v = whole + double((mix(r) % (std::uint64_t(1) << s)) | 1) * scale;
      } else {
        // j/2^s from 10^(k-1) to 10^k.
        double low = std::ldexp(std::pow(10.0, k - 1), s), span = 9 * low;
        v = double((std::uint64_t(low) + r % std::uint64_t(span)) | 1) * scale;
      }
      for (int d = 0; d <= 3; ++d) c.check(r & 1 ? v : -v, d);
    }
  }
}

// Exact values that sit on the edges of the fast way.
void edges(Tally& tally) {
  Checker c(tally);
  const double values[] = {0.0, -0.0, 0x1p-11, 0x1p-12, 0x1.fffffffffffffp-12, 0x1p40,
                           0x1.fffffffffffffp39, 0.4995e-3, 0.0005, 0.5, 0.125, 2.675,
                           1099511627775.995, 999999999999.9995, 4503599627370495.5};
  for (double v : values)
    for (int d = 0; d <= 3; ++d) {
      c.check(v, d);
      c.check(-v, d);
    }
}

}  // namespace

int main(int argc, char** argv) {
  bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
  Sizes sizes{500000, 50000, 500000, 250000};
  if (full) sizes = {200000000, 20000000, 200000000, 100000000};
  int parts = int(std::max(1u, std::thread::hardware_concurrency()));

  Tally tally;
  edges(tally);
  std::vector<std::thread> workers;
  for (int part = 0; part < parts; ++part) {
    workers.emplace_back([&, part] {
      thousandths(sizes, part, parts, tally);
      halves(sizes, part, parts, tally);
      exactTies(sizes, part, parts, tally);
      coordinates(sizes, part, parts, tally);
      randoms(sizes, part, parts, tally);
    });
  }
  for (auto& w : workers) w.join();

  std::printf("%lld values compared, %lld of them by the long way in formatFixed too; %lld "
              "disagreements\n",
              tally.values.load(), tally.longWay.load(), tally.disagreements.load());
  return tally.disagreements == 0 ? 0 : 1;
}

#include "numbers/number_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/decimal.h"

namespace trajecta {

namespace {

// "00" to "99", for two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// 10^0 to 10^19, every power of ten that fits 64 bits.
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (auto& p : powers) p = power, power *= 10;
  return powers;
}();

// The count of decimal digits of `n` (1 for 0), without a loop: the bit
// length times log10(2) is the count or one more.
int digitCount(std::uint64_t n) {
  n |= 1;
  int guess = (int(std::bit_width(n)) * 1233) >> 12;
  return guess + 1 - (n < kPowersOfTen[guess] ? 1 : 0);
}

// Writes the last `count` decimal digits of `n`, zero-filled, so that they
// end just before `end`. Taken with 32-bit numbers wherever they do, which
// costs fewer instructions than 64-bit ones.
template <class Unsigned>
void writeDigits(Unsigned n, int count, char* end) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (n % 100), 2);
    n /= 100;
  }
  if (count == 1) end[-1] = char('0' + n % 10);
}

void writeDigits(std::uint64_t n, int count, char* end) {
  if (n <= 0xFFFFFFFF) {
    writeDigits<std::uint32_t>(std::uint32_t(n), count, end);
  } else {
    writeDigits<std::uint64_t>(n, count, end);
  }
}

__extension__ typedef unsigned __int128 Uint128;

// 10^k as 128 bits, for k up to 20.
Uint128 power128(int k) {
  return k < 20 ? Uint128(kPowersOfTen[k]) : Uint128(kPowersOfTen[19]) * 10;
}

// A double from 2^-11 up to 2^40, as m * 2^-shift.
struct Binary {
  std::uint64_t mantissa;  // below 2^53
  int shift;               // from 13 to 63
};

// The value times 10^decimals, rounded as formatFixed rounds, by way of its
// 17 significant digits worked out exactly: D = m * 10^F * 2^-shift rounded
// half to even (as the digits of the long way are), F the decimals of the
// 17-digit form, then D rounded to `decimals` decimals, halves up.
std::uint64_t scaledFromDigits(Binary b, int decimals) {
  // e, the power of ten of the first digit: the bit length's guess, or one
  // more; m * 2^-shift >= 10^k is told exactly in 128 bits.
  int bits = int(std::bit_width(b.mantissa)) - b.shift;  // 2^(bits-1) <= v < 2^bits
  int e = ((bits - 1) * 1233) >> 12;                     // floor((bits - 1) * log10(2))
  auto atLeastPower = [&](int k) {
    Uint128 left = Uint128(b.mantissa) * (k < 0 ? power128(-k) : 1);
    Uint128 right = (Uint128(1) << b.shift) * (k > 0 ? power128(k) : 1);
    return left >= right;
  };
  if (atLeastPower(e + 1)) ++e;
  int f = 16 - e;  // from 4 to 20
  Uint128 product = Uint128(b.mantissa) * power128(f);
  std::uint64_t d = std::uint64_t(product >> b.shift);
  Uint128 rest = product & ((Uint128(1) << b.shift) - 1);
  Uint128 half = Uint128(1) << (b.shift - 1);
  if (rest > half || (rest == half && (d & 1) != 0)) ++d;
  if (f - decimals > 19) return 0;  // below 10^-3 with no decimals
  std::uint64_t unit = kPowersOfTen[f - decimals];
  return (d + unit / 2) / unit;
}

// The binary form of a finite double from 2^-11 up to 2^40.
Binary binaryOf(std::uint64_t bits) {
  int exponent = int((bits >> 52) & 0x7FF) - 1023;
  return {(bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52), 52 - exponent};
}

// How scaleQuickly came out.
enum class Scaling { kDone, kNearHalf, kTooLarge };

// The common case of scaledExactly, kept small so that it costs little
// where it is all that is needed: kNearHalf where the 17 digits must be
// worked out, kTooLarge from 2^40 on.
Scaling scaleQuickly(std::uint64_t bits, int decimals, std::uint64_t& scaled) {
  int exponent = int((bits >> 52) & 0x7FF) - 1023;
  if (exponent >= 40) return Scaling::kTooLarge;
  if (exponent < -11) {
    // Below 2^-11, times 1000 it is still below 0.49: it rounds to 0.
    scaled = 0;
    return Scaling::kDone;
  }
  Binary b = binaryOf(bits);
  std::uint64_t product = b.mantissa * kPowersOfTen[decimals];
  std::uint64_t fraction = product & ((std::uint64_t(1) << b.shift) - 1);
  std::uint64_t half = std::uint64_t(1) << (b.shift - 1);
  // Both below 2^63, so that their difference is a signed number; taken
  // without branches, as a coordinate is above or below its half by chance.
  auto aboveHalf = std::int64_t(fraction - half);
  std::uint64_t fromHalf = aboveHalf < 0 ? std::uint64_t(-aboveHalf) : std::uint64_t(aboveHalf);
  // (product >> 50) + 1 is more than 0.5e-16 of the value in these units.
  if (fromHalf <= (product >> 50) + 1) return Scaling::kNearHalf;
  scaled = (product >> b.shift) + std::uint64_t(aboveHalf > 0);
  return Scaling::kDone;
}

// The value times 10^decimals, rounded to an integer by the rule of
// formatFixed, from the binary value alone: a double v below 2^40 is
// m * 2^-s with m < 2^53 and 13 <= s <= 63, so m * 10^decimals fits 64 bits
// and its low s bits are the exact fraction. The 17-digit form lies within
// 0.5e-16 of v (relative), so it rounds as v itself does unless v is nearer
// than that to a half; there the 17 digits are worked out exactly. Values
// from 2^40 on, where the 17 digits no longer reach the decimals, give
// false and are left to the long way, as are infinities and NaN.
bool scaledExactly(std::uint64_t bits, int decimals, std::uint64_t& scaled) {
  switch (scaleQuickly(bits, decimals, scaled)) {
    case Scaling::kDone: return true;
    case Scaling::kTooLarge: return false;
    case Scaling::kNearHalf: break;
  }
  scaled = scaledFromDigits(binaryOf(bits), decimals);
  return true;
}

// Writes a scaled value below 10^6 with two or three decimals, as the
// coordinates of a part are: every digit place of "wwww.ff" or "www.fff"
// is filled, zeros first, and the text is then taken from its first digit
// that counts, so that no branch depends on the length. Gives the length.
// REQUIRES: 8 characters of room at `out`.
int writeSmallScaled(std::uint32_t scaled, int decimals, char* out) {
  char text[16];  // 8 used; the copy below reads up to 8 past its start
  std::uint32_t whole;
  int places;  // of the whole part in `text`
  if (decimals == 2) {
    whole = scaled / 100;
    std::uint32_t part = scaled % 100;
    std::memcpy(text, kDigitPairs + 2 * (whole / 100), 2);
    std::memcpy(text + 2, kDigitPairs + 2 * (whole % 100), 2);
    std::memcpy(text + 5, kDigitPairs + 2 * part, 2);
    places = 4;
  } else {
    whole = scaled / 1000;
    std::uint32_t part = scaled % 1000;
    text[0] = char('0' + whole / 100);
    std::memcpy(text + 1, kDigitPairs + 2 * (whole % 100), 2);
    text[4] = char('0' + part / 100);
    std::memcpy(text + 5, kDigitPairs + 2 * (part % 100), 2);
    places = 3;
  }
  text[places] = '.';
  text[7] = '\0';
  int digits = 1 + (whole >= 10) + (whole >= 100) + (whole >= 1000);
  int skip = places - digits;
  std::memcpy(out, text + skip, 8);
  return 7 - skip;
}

// formatFixed for what its quick way leaves: values near a half, from
// 10^4 on, with fewer than two decimals, and those of the long way. Not
// inlined, so that the quick way needs no more registers than its own.
[[gnu::noinline]] int formatFixedInGeneral(double value, int decimals, char* out) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint64_t scaled;
  if (!scaledExactly(bits, decimals, scaled)) return formatFixedFromDigits(value, decimals, out);
  char* p = out;
  if (bits >> 63) *p++ = '-';
  // Constant divisors, so that no division instruction is needed.
  std::uint64_t whole = scaled, part = 0;
  switch (decimals) {
    case 1: whole = scaled / 10, part = scaled % 10; break;
    case 2: whole = scaled / 100, part = scaled % 100; break;
    case 3: whole = scaled / 1000, part = scaled % 1000; break;
    default: break;
  }
  int digits = digitCount(whole);
  writeDigits(whole, digits, p + digits);
  p += digits;
  if (decimals > 0) *p++ = '.';
  switch (decimals) {
    case 1: *p++ = char('0' + part); break;
    case 2: std::memcpy(p, kDigitPairs + 2 * part, 2), p += 2; break;
    case 3: *p = char('0' + part / 100), std::memcpy(p + 1, kDigitPairs + 2 * (part % 100), 2), p += 3; break;
    default: break;
  }
  *p = '\0';
  return int(p - out);
}

}  // namespace

bool fixedNeedsDigits(double value, int decimals) {
  std::uint64_t scaled;
  return !scaledExactly(std::bit_cast<std::uint64_t>(value), decimals, scaled);
}

int formatFixed(double value, int decimals, char* out) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint64_t scaled;
  if (decimals >= 2 && scaleQuickly(bits, decimals, scaled) == Scaling::kDone && scaled < 1000000) {
    // The minus is written always and kept only for a negative value.
    *out = '-';
    int sign = int(bits >> 63);
    return sign + writeSmallScaled(std::uint32_t(scaled), decimals, out + sign);
  }
  return formatFixedInGeneral(value, decimals, out);
}

bool scaledFixed(double value, int decimals, long long& scaled) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint64_t magnitude;
  if (!scaledExactly(bits, decimals, magnitude)) return false;
  scaled = (bits >> 63) != 0 ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  return true;
}

double roundedFixed(double value, int decimals) {
  long long scaled;
  if (scaledFixed(value, decimals, scaled)) {
    // Below 2^53 both, so that the one correctly rounded division gives
    // the double nearest to the decimal.
    double rounded = double(scaled < 0 ? -scaled : scaled) / double(kPowersOfTen[decimals]);
    return std::copysign(rounded, value);
  }
  char text[kFixedTextSize];
  int size = formatFixedFromDigits(value, decimals, text);
  double rounded = 0;
  const char* first = text + (text[0] == '-' ? 1 : 0);
  decimalFromChars(first, text + size, rounded);
  return text[0] == '-' ? -rounded : rounded;
}

int formatShortest(double value, char* out) {
  auto end = std::to_chars(out, out + kShortestTextSize - 1, value, std::chars_format::fixed).ptr;
  *end = '\0';
  return int(end - out);
}

int formatFixedFromDigits(double value, int decimals, char* out) {
  if (std::isnan(value)) value = 0.0;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  char* p = out;
  if (std::signbit(value)) *p++ = '-';

  // d.dddddddddddddddde±x: the 17 significant digits, correctly rounded.
  char form[32];
  auto end = std::to_chars(form, form + sizeof form, std::fabs(value),
                           std::chars_format::scientific, 16).ptr;
  char digits[17];
  digits[0] = form[0];
  std::memcpy(digits + 1, form + 2, 16);
  int exponent = 0;
  std::from_chars(form + 19 + (form[19] == '+' ? 1 : 0), end, exponent);

  // The value times 10^decimals, rounded, as a run of decimal digits; digit
  // k of `digits` stands for 10^(exponent - k).
  char scaled[kFixedTextSize];
  int kept = exponent + decimals + 1;  // digits that stand at or above 10^-decimals
  int size = 0;
  if (kept > 0) {
    for (int k = 0; k < kept; ++k) scaled[size++] = k < 17 ? digits[k] : '0';
  }
  bool roundUp = kept >= 0 && kept < 17 && digits[kept] >= '5';
  if (roundUp) {
    int k = size - 1;
    for (; k >= 0 && scaled[k] == '9'; --k) scaled[k] = '0';
    if (k >= 0) {
      ++scaled[k];
    } else {
      std::memmove(scaled + 1, scaled, size_t(size));
      scaled[0] = '1';
      ++size;
    }
  }
  // At least one digit before the point.
  int lead = decimals + 1 - size;
  if (lead > 0) {
    std::memmove(scaled + lead, scaled, size_t(size));
    std::memset(scaled, '0', size_t(lead));
    size += lead;
  }
  int whole = size - decimals;
  std::memcpy(p, scaled, size_t(whole));
  p += whole;
  if (decimals > 0) {
    *p++ = '.';
    std::memcpy(p, scaled + whole, size_t(decimals));
    p += decimals;
  }
  *p = '\0';
  return int(p - out);
}

int formatInteger(long long value, int minDigits, char* out) {
  char* p = out;
  unsigned long long magnitude = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
  if (value < 0) *p++ = '-';
  int digits = digitCount(magnitude);
  if (digits < minDigits) digits = minDigits;
  if (digits <= 8) {
    // Block numbers: all eight places filled from digit pairs, the text
    // taken from the first place that is written.
    char text[16];  // 8 used; the copy below reads up to 8 past its start
    auto n = std::uint32_t(magnitude);
    std::uint32_t high = n / 10000, low = n % 10000;
    std::memcpy(text, kDigitPairs + 2 * (high / 100), 2);
    std::memcpy(text + 2, kDigitPairs + 2 * (high % 100), 2);
    std::memcpy(text + 4, kDigitPairs + 2 * (low / 100), 2);
    std::memcpy(text + 6, kDigitPairs + 2 * (low % 100), 2);
    std::memcpy(p, text + 8 - digits, 8);
    p[digits] = '\0';
    return int(p + digits - out);
  }
  writeDigits(magnitude, digits, p + digits);
  p += digits;
  *p = '\0';
  return int(p - out);
}

}  // namespace trajecta

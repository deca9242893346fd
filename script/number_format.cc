/*
 * Prints numbers as decimal text without regard to the locale. Both functions write from `out` on,
 * end with a NUL and return the length without it, so a caller can put the next piece there.
 */
#include "script/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace trajecta {

int formatFixed(double value, int decimals, char* out) {
  // Replaced before the sign is looked at, so NaN prints as zero without a minus.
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
  // from_chars accepts a minus but no plus, so a plus is stepped over.
  std::from_chars(form + 19 + (form[19] == '+' ? 1 : 0), end, exponent);

  // The value times 10^decimals, rounded, as a run of decimal digits; digit
  // k of `digits` stands for 10^(exponent - k).
  char scaled[kFixedTextSize];
  int kept = exponent + decimals + 1;  // digits that stand at or above 10^-decimals
  int size = 0;
  if (kept > 0) {
    for (int k = 0; k < kept; ++k) scaled[size++] = k < 17 ? digits[k] : '0';
  }
  // Halves go away from zero: 0.125 to two decimals gives 0.13. With no digit kept, 0.006 still
  // rounds up to 0.01.
  bool roundUp = kept >= 0 && kept < 17 && digits[kept] >= '5';
  if (roundUp) {
    int k = size - 1;
    for (; k >= 0 && scaled[k] == '9'; --k) scaled[k] = '0';
    if (k >= 0) {
      ++scaled[k];
    } else {
      // Only nines, or nothing, stood here: 9.996 to two decimals keeps 999, turns into 000 and
      // becomes 1000, printed as 10.00.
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
  // Unsigned subtraction also gives the magnitude of the smallest long long, whose negation would
  // overflow.
  unsigned long long magnitude = value < 0 ? 0ULL - (unsigned long long)value : (unsigned long long)value;
  if (value < 0) *p++ = '-';
  char reversed[24];
  int n = 0;
  do {
    reversed[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  // The minus is not counted: -7 with three digits gives -007.
  for (int k = n; k < minDigits; ++k) *p++ = '0';
  while (n > 0) *p++ = reversed[--n];
  *p = '\0';
  return int(p - out);
}

}  // namespace trajecta

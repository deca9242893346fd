// Decimal text read into a float or a double, nearest, as std::from_chars
// reads it: the same values, the same errors, on every system. Where the
// standard library has from_chars for floating-point numbers it is that;
// the library of the WASI build (libc++ 14) has it for integers only, and
// there the C library's strtof and strtod (correctly rounded, and in the
// only locale WASI has, with a point) read the text that from_chars would
// take.
#pragma once

#include <charconv>
#include <system_error>

#if defined(__wasi__)
#include <cmath>
#include <cstdlib>
#include <string>
#endif

namespace trajecta {

#if !defined(__wasi__)

template <class T>
std::from_chars_result decimalFromChars(const char* first, const char* last, T& value,
                                        std::chars_format format = std::chars_format::general) {
  return std::from_chars(first, last, value, format);
}

#else

namespace decimal_detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the number that from_chars takes from `first` in `format`
// (fixed or general, decimal): a minus sign, digits with at most one point
// and a digit on either side of it, and in general an exponent when
// digits follow its e; `first` itself when there is none.
inline const char* numberEnd(const char* first, const char* last, std::chars_format format) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  const char* digits = p;
  while (p < last && isDigit(*p)) ++p;
  bool any = p > digits;
  if (p < last && *p == '.') {
    const char* fraction = ++p;
    while (p < last && isDigit(*p)) ++p;
    any = any || p > fraction;
  }
  if (!any) return first;
  if (format != std::chars_format::fixed && p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    if (e < last && isDigit(*e)) {
      while (e < last && isDigit(*e)) ++e;
      p = e;
    }
  }
  return p;
}

inline bool anyNonZeroDigit(const char* first, const char* last) {
  for (const char* p = first; p < last && *p != 'e' && *p != 'E'; ++p)
    if (*p >= '1' && *p <= '9') return true;
  return false;
}

inline float parse(const char* text, float*) { return std::strtof(text, nullptr); }
inline double parse(const char* text, double*) { return std::strtod(text, nullptr); }

}  // namespace decimal_detail

template <class T>
std::from_chars_result decimalFromChars(const char* first, const char* last, T& value,
                                        std::chars_format format = std::chars_format::general) {
  using namespace decimal_detail;
  const char* end = numberEnd(first, last, format);
  if (end == first) return {first, std::errc::invalid_argument};
  // strtof and strtod read a terminated text: the number copied out.
  char shortCopy[128];
  std::string longCopy;
  const char* text = shortCopy;
  std::size_t size = std::size_t(end - first);
  if (size < sizeof shortCopy) {
    for (std::size_t k = 0; k < size; ++k) shortCopy[k] = first[k];
    shortCopy[size] = '\0';
  } else {
    longCopy.assign(first, size);
    text = longCopy.c_str();
  }
  T parsed = parse(text, static_cast<T*>(nullptr));
  // from_chars leaves the value alone, and says it is out of range, where
  // the nearest is an infinity or a zero for a number that is neither.
  if (std::isinf(parsed) || (parsed == 0 && anyNonZeroDigit(first, end))) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

#endif

}  // namespace trajecta

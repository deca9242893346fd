// Numbers as the drawing script writes them, the same on every system and
// in every locale.
#pragma once

namespace trajecta {

// Room for the longest text that formatFixed writes, terminator included
// (the largest double has 309 digits before the point).
constexpr int kFixedTextSize = 320;
// Room for the longest text that formatInteger writes, terminator included.
constexpr int kIntegerTextSize = 24;

// Writes `value` in fixed point with `decimals` decimals (0 to 3) into
// `out` and terminates it; gives the length. The value's decimal form of 17
// significant digits is rounded to the decimals, halves away from zero;
// digits beyond the 17th significant one are written as 0. A negative value
// keeps its minus sign also when it rounds to zero; the separator is a point.
// An infinity is written as the largest finite double of its sign, and NaN
// as 0 (so that every coordinate of a script remains a number).
// REQUIRES: `out` has room for kFixedTextSize characters.
int formatFixed(double value, int decimals, char* out);

// The same text as formatFixed, always made the long way, from the 17
// digits as the standard library writes them. formatFixed works in
// integers up to 2^40 (about 1.1e12) and takes this way only from there on
// and for infinities and NaN; it is here so that the two ways can be
// proved to agree.
int formatFixedFromDigits(double value, int decimals, char* out);
// True when formatFixed takes the long way for `value` and `decimals`.
bool fixedNeedsDigits(double value, int decimals);

// The value that formatFixed's text of `value` stands for: the double
// nearest to it (a NaN 0, an infinity the largest double of its sign), its
// sign kept also when it rounds to zero. What a reader of the text gets.
double roundedFixed(double value, int decimals);
// The value of formatFixed's text of `value` in units of its last decimal,
// signed: exact, for |value| below 2^40 (about 1.1e12); false from there on,
// for infinities and NaN.
bool scaledFixed(double value, int decimals, long long& scaled);

// Room for the longest text that formatShortest writes, terminator
// included.
constexpr int kShortestTextSize = 330;
// Writes the finite `value` in fixed point with the fewest digits that
// read back as the same double, into `out` and terminates it; gives the
// length. The separator is a point; no exponent.
// REQUIRES: `value` is finite; `out` has room for kShortestTextSize characters.
int formatShortest(double value, char* out);

// Writes `value` in decimal, zero-filled to at least `minDigits` digits
// after the sign (-7 with 3 gives -007), into `out`; gives the length.
// REQUIRES: `out` has room for kIntegerTextSize characters; minDigits < 20.
int formatInteger(long long value, int minDigits, char* out);

}  // namespace trajecta

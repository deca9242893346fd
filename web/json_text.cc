/*
 * Builds a JSON text by appending to one growing buffer, of which the first used_ bytes are
 * written. Each append asks room() for space, writes there and then moves used_ on. Commas follow
 * from afterValue_: a finished value or a closed bracket sets it, and separate() then puts the
 * comma before whatever comes next, except a closing bracket. Brackets are not matched, so the
 * caller must open and close them in order.
 */
#include "web/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "numbers/number_format.h"

namespace trajecta::web {

// Doesn't count the bytes as used; the caller does that after writing. Pointers from earlier calls
// may be void afterwards, as the buffer can move. With 5000 bytes all used, room(1) grows the
// buffer to 10000.
char* JsonText::room(std::size_t size) {
  if (used_ + size > text_.size()) text_.resize(std::max(2 * text_.size(), used_ + size + 4096));
  return text_.data() + used_;
}

void JsonText::reserve(std::size_t size) { room(size); }

void JsonText::clear() {
  used_ = 0;
  afterValue_ = false;
}

void JsonText::separate() {
  if (afterValue_) *room(1) = ',', ++used_;
  // Cleared so that the first entry in a bracket, and the value after a key, get no comma.
  afterValue_ = false;
}

JsonText& JsonText::open(char bracket) {
  separate();
  *room(1) = bracket;
  ++used_;
  return *this;
}

JsonText& JsonText::close(char bracket) {
  *room(1) = bracket;
  ++used_;
  afterValue_ = true;
  return *this;
}

// The name is copied without escaping, so it must hold no quote, backslash or control character.
JsonText& JsonText::key(std::string_view name) {
  separate();
  char* at = room(name.size() + 3);
  *at++ = '"';
  std::memcpy(at, name.data(), name.size());
  at += name.size();
  *at++ = '"';
  *at++ = ':';
  used_ += name.size() + 3;
  return *this;
}

namespace {

// Whether any of the eight bytes of `word` is below 0x20, a quote or a
// backslash: what a JSON string escapes.
bool needsEscape(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
  // Taking n from a byte below it sets the top bit: 0x1F - 0x20 gives 0xFF. Masking with ~v leaves
  // out bytes from 0x80 up. A borrow can spoil the byte above only where a lower byte was a true
  // hit, so the answer for the whole word stays right.
  auto below = [](std::uint64_t v, unsigned char n) { return ((v - kOnes * n) & ~v & kHigh) != 0; };
  return below(word, 0x20) || hasZero(word ^ (kOnes * '"')) || hasZero(word ^ (kOnes * '\\'));
}

}  // namespace

JsonText& JsonText::string(std::string_view text) {
  separate();
  *room(1) = '"';
  ++used_;
  // In pieces, each with room for every byte escaped as \u00XX: a large
  // program's summary is megabytes.
  constexpr std::size_t kPiece = 4096;
  for (std::size_t piece = 0; piece < text.size(); piece += kPiece) {
    const char* from = text.data() + piece;
    const char* const end = from + std::min(kPiece, text.size() - piece);
    char* const start = room(6 * kPiece);
    char* at = start;
    while (from < end) {
      // Eight bytes at a time while none needs escaping.
      std::uint64_t word;
      // A word that needs escaping, or a tail under eight bytes, goes on one byte at a time, and
      // the next eight are tried again after each.
      if (end - from >= 8 && (std::memcpy(&word, from, 8), !needsEscape(word))) {
        std::memcpy(at, from, 8);
        at += 8;
        from += 8;
        continue;
      }
      char c = *from++;
      unsigned char byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != '"' && byte != '\\') {
        *at++ = c;
      } else if (byte == '"' || byte == '\\') {
        *at++ = '\\';
        *at++ = c;
      } else if (byte == '\n') {
        *at++ = '\\';
        *at++ = 'n';
      } else {
        static constexpr char kHex[] = "0123456789abcdef";
        std::memcpy(at, "\\u00", 4);
        at[4] = kHex[byte >> 4];
        at[5] = kHex[byte & 15];
        at += 6;
      }
    }
    used_ += std::size_t(at - start);
  }
  *room(1) = '"';
  ++used_;
  afterValue_ = true;
  return *this;
}

JsonText& JsonText::number(double value) {
  if (std::isnan(value)) return null();
  separate();
  // Most numbers here are millimetres of up to three decimals: where the
  // thousandths' integer over 1000 is the value itself, its text reads back
  // as the value, and is made in integers (much quicker than the shortest
  // digits).
  constexpr double kScale = 1000;
  double scaled = value * kScale;
  // Negative zero is kept out, as an integer 0 would lose its sign. 12.5 gives 12500 and passes; a
  // third gives 333, and 0.333 is not the value, so it needs the shortest digits.
  if (std::fabs(scaled) < 0x1p53 && !(value == 0 && std::signbit(value))) {
    long long thousandths = std::llround(scaled);
    if (double(thousandths) / kScale == value) {
      writeThousandths(thousandths);
      afterValue_ = true;
      return *this;
    }
  }
  char* at = room(kShortestTextSize);
  if (std::isinf(value)) {
    // JSON has no infinity, but a number too large for a double is valid and is read by JSON.parse
    // as one.
    const char* text = value < 0 ? "-1e999" : "1e999";
    std::size_t size = std::strlen(text);
    std::memcpy(at, text, size);
    used_ += size;
  } else {
    used_ += std::size_t(formatShortest(value, at));
  }
  afterValue_ = true;
  return *this;
}

void JsonText::writeThousandths(long long thousandths) {
  char* const start = room(kIntegerTextSize + 5);
  char* at = start;
  // Negated as unsigned, which cannot overflow. The sign is written apart, since -500 / 1000 is 0
  // and would lose it.
  unsigned long long magnitude = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                                 : static_cast<unsigned long long>(thousandths);
  if (thousandths < 0) *at++ = '-';
  at += formatInteger(static_cast<long long>(magnitude / 1000), 0, at);
  // Trailing zeros are dropped: 12050 leaves 50 and gives 12.05, while 12000 gives 12 with no
  // point.
  int fraction = int(magnitude % 1000);
  if (fraction != 0) {
    *at++ = '.';
    *at++ = char('0' + fraction / 100);
    if (fraction % 100 != 0) *at++ = char('0' + fraction / 10 % 10);
    if (fraction % 10 != 0) *at++ = char('0' + fraction % 10);
  }
  used_ += std::size_t(at - start);
}

JsonText& JsonText::integer(long long value) {
  separate();
  used_ += std::size_t(formatInteger(value, 0, room(kIntegerTextSize)));
  afterValue_ = true;
  return *this;
}

JsonText& JsonText::null() {
  separate();
  std::memcpy(room(4), "null", 4);
  used_ += 4;
  afterValue_ = true;
  return *this;
}

JsonText& JsonText::boolean(bool value) {
  separate();
  std::size_t size = value ? 4 : 5;
  std::memcpy(room(size), value ? "true" : "false", size);
  used_ += size;
  afterValue_ = true;
  return *this;
}

}  // namespace trajecta::web

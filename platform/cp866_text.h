// Texts written once, readably, in UTF-8, and kept as the bytes their
// readers take: code page 866 for the console, converted at compile time,
// or UTF-8 for the page.
//
//   inline constexpr auto& kAskColour = cp866<u8"\nЦвет по инструменту (Y/N)?\n">;
//   inline constexpr auto& kFit = utf8<u8"Весь чертёж">;
//
// Each is a `const char[]` of its bytes with a NUL after them. A text with
// a character that code page 866 lacks, or that is not well-formed UTF-8,
// does not compile; nor does one whose bytes would not read back as the
// text written.
#pragma once

#include <cstddef>

#include "platform/cp866_table.h"

namespace trajecta {

// A UTF-8 string literal as a template's argument.
template <std::size_t N>
struct Utf8Literal {
  char8_t text[N] = {};
  constexpr Utf8Literal(const char8_t (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = literal[i];
  }
  // The bytes before the literal's NUL.
  static constexpr std::size_t kSize = N - 1;
};

namespace text_detail {

// Called where a text cannot be converted: not a constant expression, so
// the compilation stops there.
void notConvertible(const char* why);

// One character at `at` of `text`, well-formed UTF-8, and its length.
struct Character {
  char32_t code;
  std::size_t length;
};
template <std::size_t N>
constexpr Character decode(const Utf8Literal<N>& literal, std::size_t at) {
  const char8_t* text = literal.text;
  unsigned lead = text[at];
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > Utf8Literal<N>::kSize) notConvertible("not UTF-8");
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((text[at + i] & 0xC0) != 0x80) notConvertible("not UTF-8");
    code = code << 6 | (text[at + i] & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF.
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) notConvertible("not UTF-8");
  return {code, length};
}

// The code page 866 byte of `code`.
constexpr unsigned char cp866Byte(char32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  for (int i = 0; i < 128; ++i)
    if (encoding::kCp866UpperHalf[i] == code) return static_cast<unsigned char>(0x80 + i);
  notConvertible("a character that code page 866 lacks");
  return 0;
}

// The characters of `literal`.
template <std::size_t N>
constexpr std::size_t characters(const Utf8Literal<N>& literal) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < Utf8Literal<N>::kSize; at += decode(literal, at).length) ++count;
  return count;
}

template <std::size_t M>
struct Bytes {
  char bytes[M] = {};
};

template <Utf8Literal kText>
constexpr Bytes<characters(kText) + 1> toCp866() {
  Bytes<characters(kText) + 1> out;
  std::size_t n = 0;
  for (std::size_t at = 0; at < kText.kSize; ++n) {
    Character c = decode(kText, at);
    out.bytes[n] = static_cast<char>(cp866Byte(c.code));
    // Read back through the table, the byte is the character written.
    unsigned char byte = static_cast<unsigned char>(out.bytes[n]);
    if ((byte < 0x80 ? char32_t(byte) : char32_t(encoding::kCp866UpperHalf[byte - 0x80])) != c.code)
      notConvertible("a byte that reads back as another character");
    at += c.length;
  }
  return out;
}

template <Utf8Literal kText>
constexpr Bytes<kText.kSize + 1> toUtf8() {
  Bytes<kText.kSize + 1> out;
  for (std::size_t at = 0; at < kText.kSize; at += decode(kText, at).length) {}  // well-formed
  for (std::size_t i = 0; i < kText.kSize; ++i) out.bytes[i] = static_cast<char>(kText.text[i]);
  return out;
}

template <Utf8Literal kText>
inline constexpr auto kCp866 = toCp866<kText>();
template <Utf8Literal kText>
inline constexpr auto kUtf8 = toUtf8<kText>();

}  // namespace text_detail

// The code page 866 bytes of `kText`.
template <Utf8Literal kText>
inline constexpr const auto& cp866 = text_detail::kCp866<kText>.bytes;

// The UTF-8 bytes of `kText`, as chars.
template <Utf8Literal kText>
inline constexpr const auto& utf8 = text_detail::kUtf8<kText>.bytes;

}  // namespace trajecta

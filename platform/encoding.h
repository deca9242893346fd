// The encodings the console and the file names use: code page 866 (every
// console text of the programs), UTF-8 (file names, and the texts on a
// UTF-8 terminal) and UTF-16 (the Windows console and file interfaces).
// Our own tables and code, the same on every system and in every locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trajecta::encoding {

// The character that a code page 866 byte stands for; ASCII stays itself.
char32_t fromCp866(unsigned char byte);

// The code page 866 byte of `c`, or -1 when code page 866 has none.
int toCp866(char32_t c);

// The most UTF-8 bytes that one code page 866 byte becomes.
constexpr long kMaxUtf8PerCp866 = 3;

// Writes `size` code page 866 bytes of `text` to `out` as UTF-8; gives the
// count written.
// REQUIRES: `out` has room for kMaxUtf8PerCp866 * size bytes.
long cp866ToUtf8(const char* text, long size, char* out);
// Appends the code page 866 bytes of `text` to `out` as UTF-8.
void cp866ToUtf8(std::string_view text, std::string& out);

// One character at the front of a UTF-8 text.
struct Decoded {
  char32_t character;  // U+FFFD where the bytes are not well-formed
  std::size_t length;  // bytes taken: the sequence's, or 1 for a byte of no sequence
  bool valid;          // the bytes were a well-formed sequence
};

// Decodes the character at the front of `text`, which is not empty. A byte
// that does not begin a well-formed sequence (a stray continuation byte, an
// overlong form, a surrogate, a cut sequence) is one character of its own.
Decoded decodeUtf8(std::string_view text);

// The length in bytes of the first `count` characters of UTF-8 `text` (all
// of it when it has fewer), characters counted as decodeUtf8 counts them.
std::size_t utf8Prefix(std::string_view text, std::size_t count);

// `text`, UTF-8, as code page 866 bytes; a character that code page 866
// lacks, and a byte of no sequence, becomes '?'.
std::string utf8ToCp866(std::string_view text);

// Appends `text`, UTF-8, to `out` as UTF-16; a byte of no sequence becomes
// U+FFFD. Gives false when there was any such byte.
bool utf8ToUtf16(std::string_view text, std::u16string& out);

// Appends `text`, UTF-16, to `out` as UTF-8; a lone surrogate becomes
// U+FFFD.
void utf16ToUtf8(std::u16string_view text, std::string& out);

}  // namespace trajecta::encoding

/*
 * Converts text between code page 866, UTF-8 and UTF-16, with a single Unicode code point as the
 * step between any two of them. Whatever reads UTF-8 here goes through decodeUtf8 and moves on by
 * the length it gives, while whatever writes UTF-8 goes through putUtf8. Malformed input does not
 * stop a conversion: a replacement takes its place and the loop carries on.
 */
#include "platform/encoding.h"

#include "platform/cp866_table.h"

namespace trajecta::encoding {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Appends the UTF-8 form of `c` (at most U+10FFFF) at `out`; gives its length.
long putUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = char(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = char(0xC0 | (c >> 6));
    out[1] = char(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = char(0xE0 | (c >> 12));
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (c >> 18));
  out[1] = char(0x80 | ((c >> 12) & 0x3F));
  out[2] = char(0x80 | ((c >> 6) & 0x3F));
  out[3] = char(0x80 | (c & 0x3F));
  return 4;
}

void appendUtf16(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out += char16_t(c);
    return;
  }
  // The 20 bits left after the subtraction are split in halves: U+1F600 leaves 0xF600, which gives
  // D83D and then DE00.
  c -= 0x10000;
  out += char16_t(0xD800 + (c >> 10));
  out += char16_t(0xDC00 + (c & 0x3FF));
}

}  // namespace

char32_t fromCp866(unsigned char byte) { return byte < 0x80 ? byte : kCp866UpperHalf[byte - 0x80]; }

int toCp866(char32_t c) {
  if (c < 0x80) return int(c);
  for (int i = 0; i < 128; ++i) {
    // The lowest matching index wins, and a miss costs a scan of the whole upper half.
    if (kCp866UpperHalf[i] == c) return 0x80 + i;
  }
  return -1;
}

long cp866ToUtf8(const char* text, long size, char* out) {
  long n = 0;
  // Without the cast, bytes from 80 up would be negative where char is signed and would index
  // wrongly. No terminating zero is written.
  for (long k = 0; k < size; ++k) n += putUtf8(fromCp866(static_cast<unsigned char>(text[k])), out + n);
  return n;
}

void cp866ToUtf8(std::string_view text, std::string& out) {
  for (char c : text) {
    char bytes[kMaxUtf8PerCp866];
    out.append(bytes, std::size_t(putUtf8(fromCp866(static_cast<unsigned char>(c)), bytes)));
  }
}

// Well-formed sequences, as Unicode defines them: the lead byte fixes the
// length and the range of the second byte (which keeps out overlong forms,
// surrogates and anything beyond U+10FFFF); the other bytes are 80 to BF.
Decoded decodeUtf8(std::string_view text) {
  // The length is 1, not 0, because callers add it to their position and would otherwise loop
  // forever.
  const Decoded invalid{kReplacement, 1, false};
  unsigned char lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  char32_t c;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return invalid;
  }
  // Checked before the loop, which can then index text up to length - 1.
  if (text.size() < length) return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte) || (i == 1 && (byte < low || byte > high))) return invalid;
    // Each byte adds six bits: D0 90 starts as 0x10 and becomes 0x410.
    c = (c << 6) | (byte & 0x3F);
  }
  return {c, length, true};
}

std::size_t utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < count && at < text.size(); ++i) at += decodeUtf8(text.substr(at)).length;
  return at;
}

std::string utf8ToCp866(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    Decoded d = decodeUtf8(text.substr(at));
    int byte = d.valid ? toCp866(d.character) : -1;
    // Zero is a found byte, so a NUL character passes through.
    out += byte >= 0 ? char(byte) : '?';
    at += d.length;
  }
  return out;
}

bool utf8ToUtf16(std::string_view text, std::u16string& out) {
  bool valid = true;
  for (std::size_t at = 0; at < text.size();) {
    Decoded d = decodeUtf8(text.substr(at));
    appendUtf16(d.character, out);
    // One bad byte settles the result, yet out still receives the rest of the text.
    valid = valid && d.valid;
    at += d.length;
  }
  return valid;
}

void utf16ToUtf8(std::u16string_view text, std::string& out) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t c = text[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
      ++at;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Only this unit is used up, so the one after it is examined afresh.
      c = kReplacement;
    }
    char bytes[4];
    out.append(bytes, std::size_t(putUtf8(c, bytes)));
  }
}

}  // namespace trajecta::encoding

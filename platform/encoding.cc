#include "platform/encoding.h"

namespace trajecta::encoding {

namespace {

// The characters of code page 866's upper half, bytes 0x80 to 0xFF: the
// Russian letters, the box-drawing set of the IBM PC, and a few signs.
constexpr char16_t kUpperHalf[128] = {
    // 0x80: А to П, Р to Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    // 0xA0: а to п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    // 0xB0: shades and box drawing
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0: р to я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    // 0xF0: Ё ё Є є Ї ї Ў ў, degree, bullet, middle dot, root, №, currency,
    // square, no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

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
  c -= 0x10000;
  out += char16_t(0xD800 + (c >> 10));
  out += char16_t(0xDC00 + (c & 0x3FF));
}

}  // namespace

char32_t fromCp866(unsigned char byte) { return byte < 0x80 ? byte : kUpperHalf[byte - 0x80]; }

int toCp866(char32_t c) {
  if (c < 0x80) return int(c);
  for (int i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == c) return 0x80 + i;
  }
  return -1;
}

long cp866ToUtf8(const char* text, long size, char* out) {
  long n = 0;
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
  if (text.size() < length) return invalid;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (!isContinuation(byte) || (i == 1 && (byte < low || byte > high))) return invalid;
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
      c = 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
      ++at;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    char bytes[4];
    out.append(bytes, std::size_t(putUtf8(c, bytes)));
  }
}

}  // namespace trajecta::encoding

/*
 * Turns raw RGB pixels into a complete PNG in a string, and bytes into base64 text. Each row is
 * filtered first, the filtered bytes are compressed into one zlib stream, and that stream is
 * wrapped in chunks that carry their own length and checksum. The compressor looks for earlier
 * repeats through hash chains and sends literals and matches through a bit writer, which must be
 * flushed before whole bytes follow. Everything is appended, so what the output string already
 * holds stays in front.
 */
#include "html/png_image.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace trajecta::html {
namespace {

// The checksum's table entry for byte n: eight steps of the reflected polynomial, one for each
// bit, the lowest first.
uint32_t crcTable(int n) {
  uint32_t c = uint32_t(n);
  for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
  return c;
}

// The complement on the way in and out means that a finished result can be passed back as `crc` to
// carry on over further bytes; 0 starts afresh. The table is filled on the first call.
uint32_t crc32(const unsigned char* data, size_t size, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (int n = 0; n < 256; ++n) table[n] = crcTable(n);
    made = true;
  }
  crc = ~crc;
  for (size_t k = 0; k < size; ++k) crc = table[(crc ^ data[k]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, as PNG and the zlib trailer need: 258 gives 00 00 01 02.
void putBig(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(char((v >> s) & 0xff));
}

// The length counts the data alone, while the checksum covers the type and the data; hence `from`
// is taken after the length is written. `type` must have four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
  putBig(out, uint32_t(data.size()));
  size_t from = out.size();
  out.append(type, 4);
  out += data;
  putBig(out, crc32(reinterpret_cast<const unsigned char*>(out.data()) + from, out.size() - from));
}

// Bits of the deflate stream, the first in the lowest bit of each byte.
class Bits {
 public:
  explicit Bits(std::string& out) : out_(out) {}
  // `value` must have no bits set above `count`, or they would mix with what is put next. Fewer
  // than 8 bits stay behind between calls, so 32 more fit easily in the 64.
  void put(uint32_t value, int count) {
    bits_ |= uint64_t(value) << used_;
    used_ += count;
    while (used_ >= 8) out_.push_back(char(bits_ & 0xff)), bits_ >>= 8, used_ -= 8;
  }
  // A Huffman code, its first bit the code's highest.
  void code(uint32_t value, int count) {
    // Deflate packs Huffman codes from their highest bit but other fields from their lowest, so
    // the code is turned round before put(): code(1, 5) puts 16.
    uint32_t reversed = 0;
    for (int k = 0; k < count; ++k) reversed |= ((value >> k) & 1) << (count - 1 - k);
    put(reversed, count);
  }
  // Fills the last byte with zero bits. Bytes appended straight to the string, such as the
  // checksum, must wait until this is done.
  void end() {
    if (used_ > 0) out_.push_back(char(bits_ & 0xff));
    bits_ = 0, used_ = 0;
  }

 private:
  std::string& out_;
  uint64_t bits_ = 0;
  int used_ = 0;
};

// The fixed code of a literal or length symbol.
void symbol(Bits& bits, int s) {
  // Symbols 0 to 255 are literal bytes, 256 ends the block and 257 upward are lengths. So 256 is
  // seven zero bits, and 285 is 0xc5 in 8 bits.
  if (s < 144) bits.code(0x30 + s, 8);
  else if (s < 256) bits.code(0x190 + s - 144, 9);
  else if (s < 280) bits.code(s - 256, 7);
  else bits.code(0xc0 + s - 280, 8);
}

constexpr int kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                   193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Takes the last base not above the value and sends the remainder as extra bits. Length 257 is
// symbol 284 (base 227) with 30 in 5 bits; distance 100 is code 13 (base 97) with 3 in 5 bits. The
// length must be 3 to 258 and the distance at least 1, or the searches would run off the tables.
void match(Bits& bits, int length, int distance) {
  int l = 28;
  while (kLengthBase[l] > length) --l;
  symbol(bits, 257 + l);
  bits.put(uint32_t(length - kLengthBase[l]), kLengthExtra[l]);
  int d = 29;
  while (kDistanceBase[d] > distance) --d;
  bits.code(uint32_t(d), 5);
  bits.put(uint32_t(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// The zlib stream of `data`: one block of the fixed codes.
void deflate(const unsigned char* data, size_t size, std::string& out) {
  // The two bytes of the zlib header: deflate with a 32 KB window. Read as one number, they must
  // divide by 31, as 0x7801 does.
  out.push_back(char(0x78)), out.push_back(char(0x01));
  Bits bits(out);
  bits.put(1, 1);  // the last block
  bits.put(1, 2);  // of the fixed codes
  constexpr int kWindow = 1 << 15, kHash = 1 << 15, kChain = 24, kLongest = 258;
  // `head` has the newest position for each hash, `prev` the one before it with the same hash,
  // kept in a ring of the window's size; -1 ends a chain.
  std::vector<int32_t> head(kHash, -1), prev(kWindow, -1);
  auto hash = [&](size_t k) { return ((data[k] << 10) ^ (data[k + 1] << 5) ^ data[k + 2]) & (kHash - 1); };
  auto insert = [&](size_t k) {
    // A hash reads three bytes, so the last two positions are never entered.
    if (k + 2 >= size) return;
    int h = hash(k);
    prev[k & (kWindow - 1)] = head[h];
    head[h] = int32_t(k);
  };
  size_t k = 0;
  while (k < size) {
    int bestLength = 0, bestDistance = 0;
    if (k + 2 < size) {
      int32_t candidate = head[hash(k)];
      int longest = int(std::min<size_t>(kLongest, size - k));
      for (int chain = 0; candidate >= 0 && chain < kChain; ++chain) {
        size_t distance = k - size_t(candidate);
        // A position shares its `prev` slot with the one 32768 later. Stopping at 32767 means that
        // the candidate's slot has not been taken over yet.
        if (distance > size_t(kWindow) - 1) break;
        // Different bytes can share a hash, so the comparison starts from the first byte. It may
        // run past k into the bytes being matched: 300 zeros become one literal, a match of 258
        // and one of 41, both at distance 1.
        int n = 0;
        while (n < longest && data[size_t(candidate) + n] == data[k + n]) ++n;
        if (n > bestLength) bestLength = n, bestDistance = int(distance);
        if (n == longest) break;
        int32_t next = prev[size_t(candidate) & (kWindow - 1)];
        if (next >= candidate) break;
        candidate = next;
      }
    }
    if (bestLength >= 3) {
      match(bits, bestLength, bestDistance);
      // Every position inside the match is entered too, so later matches can begin in the middle
      // of it.
      for (int n = 0; n < bestLength; ++n) insert(k + n);
      k += size_t(bestLength);
    } else {
      symbol(bits, data[k]);
      insert(k);
      ++k;
    }
  }
  symbol(bits, 256);
  bits.end();
  // The Adler-32 checksum that closes a zlib stream, taken over the data before compression.
  uint32_t a = 1, b = 0;
  for (size_t n = 0; n < size; ++n) {
    a = (a + data[n]) % 65521;
    b = (b + a) % 65521;
  }
  putBig(out, (b << 16) | a);
}

}  // namespace

void encodePng(const unsigned char* rgb, int width, int height, std::string& out) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.append(reinterpret_cast<const char*>(kSignature), 8);
  std::string header;
  putBig(header, uint32_t(width));
  putBig(header, uint32_t(height));
  // The length is given because the string would otherwise end at its first zero byte.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlace
  chunk(out, "IHDR", header);
  // Each row after its filter byte: the first as it is, the rest less the
  // row above, which leaves runs of zeros where the picture is flat.
  size_t row = size_t(width) * 3;
  std::vector<unsigned char> filtered((row + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    unsigned char* to = &filtered[(row + 1) * size_t(y)];
    const unsigned char* from = rgb + row * size_t(y);
    if (y == 0) {
      to[0] = 0;
      std::memcpy(to + 1, from, row);
    } else {
      to[0] = 2;
      // The difference is kept modulo 256: 10 below 250 is stored as 16. It is taken from the
      // picture's own row above, not from the filtered one.
      for (size_t k = 0; k < row; ++k) to[1 + k] = (unsigned char)(from[k] - from[k - row]);
    }
  }
  std::string compressed;
  deflate(filtered.data(), filtered.size(), compressed);
  chunk(out, "IDAT", compressed);
  chunk(out, "IEND", "");
}

void appendBase64(const unsigned char* data, size_t size, std::string& out) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (size_t k = 0; k < size; k += 3) {
    // Three bytes make four digits, and missing bytes count as zero with "=" in place of their
    // digits: the single byte 0x4d gives "TQ==". Empty input adds nothing.
    uint32_t v = uint32_t(data[k]) << 16;
    if (k + 1 < size) v |= uint32_t(data[k + 1]) << 8;
    if (k + 2 < size) v |= data[k + 2];
    out.push_back(kDigits[(v >> 18) & 63]);
    out.push_back(kDigits[(v >> 12) & 63]);
    out.push_back(k + 1 < size ? kDigits[(v >> 6) & 63] : '=');
    out.push_back(k + 2 < size ? kDigits[v & 63] : '=');
  }
}

}  // namespace trajecta::html

/*
 * Turns a block's text into a key of the words that count, and tells whether two keys read the
 * same. The hash takes in only what sameWords compares, so equal words give equal hashes and a
 * differing hash settles the matter early. The N number is kept in the key but stays out of both.
 */
#include "compare/block_key.h"

#include <bit>
#include <cstring>

#include "engine/word_reader.h"

namespace trajecta::compare {

namespace {

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash * 0xFF51AFD7ED558CCDull;
}

}  // namespace

void readKey(const char* text, bool colours, BlockKey& key) {
  BlockWords words{};
  int gNumbers[kMaxGWords];
  readWords(text, words, gNumbers);
  key = BlockKey{};
  key.numbered = (words.read & kNumberWordRead) != 0;
  if (key.numbered) key.number = words.integers[0];
  unsigned wanted = (1u << kWordLengths) - 1;
  if (colours) wanted |= kToolWordRead;
  key.read = static_cast<unsigned char>(words.read & wanted);
  std::uint64_t hash = key.read;
  for (int k = 0; k < kWordLengths; ++k) {
    if ((key.read >> k & 1) == 0) continue;
    // -0 and 0 are one number, as the reader adds them.
    key.lengths[k] = words.lengths[k] == 0 ? 0.0f : words.lengths[k];
    // The hash takes the float's bits, in which -0 and 0 differ although they compare equal; left
    // as read, sameWords would reject such a pair.
    hash = mix(hash, std::bit_cast<std::uint32_t>(key.lengths[k]));
  }
  if ((key.read & kToolWordRead) != 0) {
    key.tool = words.integers[1];
    hash = mix(hash, std::uint32_t(key.tool));
  }
  key.gCount = words.gCount;
  for (int k = 0; k < words.gCount; ++k) {
    key.g[k] = gNumbers[k];
    hash = mix(hash, std::uint32_t(gNumbers[k]) | std::uint64_t(k + 1) << 32);
  }
  key.hash = hash;
}

bool sameWords(const BlockKey& a, const BlockKey& b) {
  if (a.hash != b.hash || a.read != b.read || a.gCount != b.gCount || a.tool != b.tool) return false;
  for (int k = 0; k < kWordLengths; ++k)
    if (a.lengths[k] != b.lengths[k]) return false;
  // Equal hashes prove nothing by themselves, so the G numbers are compared too.
  return std::memcmp(a.g, b.g, sizeof(int) * a.gCount) == 0;
}

}  // namespace trajecta::compare

/*
 * Reads a version's blocks one at a time into two alternating slots, and packs chosen ones into
 * shared arrays. next() names a block from the position the block before it left, then takes the
 * key from its text. BlockList stores one record per block, with the G words and the text as spans
 * of common storage. add() keeps the indices strictly rising, which find() depends on, and appends
 * the spans in the same order, which truncate() depends on.
 */
#include "compare/program_blocks.h"

#include <algorithm>
#include <cstring>

namespace trajecta::compare {

bool BlockReader::next() {
  Block& slot = slots_[at_ ^ 1];
  if (!input_.readLine(slot.text)) return false;
  // The slots swap only after a successful read, so at the end of the version at_ still points to
  // the last block read.
  at_ ^= 1;
  int size = input_.lineSize();
  BlockName& name = slot.name;
  name = next_;
  // The next block starts a line after a line feed, else goes on with this
  // one's, as the converter's stream counts them.
  bool ended = slot.text[size - 1] == '\n';
  next_.index = name.index + 1;
  next_.line = ended ? name.line + 1 : name.line;
  // A 97-character piece from column 0 without a line feed puts the next block at column 97 of the
  // same line.
  next_.column = ended ? 0 : name.column + size;
  slot.size = ended ? size - 1 : size;
  readKey(slot.text, colours_, slot.key);
  if (slot.key.numbered) {
    name.numbered = true;
    name.number = slot.key.number;
  }
  next_.numbered = name.numbered;
  next_.number = name.number;
  return true;
}

void BlockList::add(const Block& block) {
  if (!blocks_.empty() && blocks_.back().name.index >= block.name.index) return;
  const BlockKey& key = block.key;
  Kept kept{};
  kept.hash = key.hash;
  std::memcpy(kept.lengths, key.lengths, sizeof kept.lengths);
  kept.tool = key.tool;
  kept.read = key.read;
  kept.gCount = key.gCount;
  kept.gFirst = static_cast<std::uint32_t>(g_.size());
  g_.insert(g_.end(), key.g, key.g + key.gCount);
  kept.textFirst = text_.size();
  kept.textSize = static_cast<unsigned short>(block.size);
  text_.append(block.text, std::size_t(block.size));
  kept.name = block.name;
  blocks_.push_back(kept);
}

void BlockList::add(const BlockList& other, long long k) {
  Block block;
  other.get(k, block);
  add(block);
}

void BlockList::get(long long k, Block& block) const {
  key(k, block.key);
  block.name = name(k);
  std::string_view t = text(k);
  if (!t.empty()) std::memcpy(block.text, t.data(), t.size());
  block.text[t.size()] = '\0';
  block.size = int(t.size());
}

long long BlockList::find(long long index) const {
  auto at = std::lower_bound(blocks_.begin(), blocks_.end(), index,
                             [](const Kept& kept, long long i) { return kept.name.index < i; });
  return at != blocks_.end() && at->name.index == index ? at - blocks_.begin() : -1;
}

void BlockList::truncate(long long count) {
  if (count >= size()) return;
  const Kept& first = blocks_[std::size_t(count)];
  // The first dropped block's spans start where the kept ones end: with texts of 5, 7 and 4
  // characters, truncate(2) cuts the text to 12.
  g_.resize(first.gFirst);
  text_.resize(first.textFirst);
  blocks_.resize(std::size_t(count));
}

std::string_view BlockList::text(long long k) const {
  const Kept& kept = blocks_[std::size_t(k)];
  return std::string_view(text_).substr(kept.textFirst, kept.textSize);
}

void BlockList::key(long long k, BlockKey& key) const {
  const Kept& kept = blocks_[std::size_t(k)];
  key = BlockKey{};
  std::memcpy(key.lengths, kept.lengths, sizeof key.lengths);
  key.tool = kept.tool;
  key.read = kept.read;
  key.gCount = kept.gCount;
  if (kept.gCount > 0) std::memcpy(key.g, g_.data() + kept.gFirst, sizeof(int) * kept.gCount);
  key.hash = kept.hash;
}

bool BlockList::wordless(long long k) const {
  const Kept& kept = blocks_[std::size_t(k)];
  return kept.read == 0 && kept.gCount == 0;
}

bool BlockList::same(long long k, const BlockList& other, long long m) const {
  const Kept& a = blocks_[std::size_t(k)];
  const Kept& b = other.blocks_[std::size_t(m)];
  // The hash only rejects early; blocks whose hashes agree are still compared word by word, so a
  // collision cannot make them the same.
  if (a.hash != b.hash || a.read != b.read || a.gCount != b.gCount || a.tool != b.tool) return false;
  for (int n = 0; n < kWordLengths; ++n)
    if (a.lengths[n] != b.lengths[n]) return false;
  // No G words, and perhaps no room for them at all.
  if (a.gCount == 0) return true;
  return std::memcmp(g_.data() + a.gFirst, other.g_.data() + b.gFirst, sizeof(int) * a.gCount) == 0;
}

}  // namespace trajecta::compare

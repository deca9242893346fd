#include "compare/program_blocks.h"

#include <cstring>

namespace trajecta::compare {

bool BlockReader::next() {
  Slot& slot = slots_[at_ ^ 1];
  if (!input_.readLine(slot.text)) return false;
  at_ ^= 1;
  held_ = held_ < 2 ? held_ + 1 : 2;
  int size = input_.lineSize();
  BlockName& name = slot.name;
  name = next_;
  // The next block starts a line after a line feed, else goes on with this
  // one's, as the converter's stream counts them.
  bool ended = slot.text[size - 1] == '\n';
  next_.index = name.index + 1;
  next_.line = ended ? name.line + 1 : name.line;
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

bool BlockReader::skipTo(long long index) {
  while (count() < index)
    if (!next()) return false;
  return true;
}

void BlockList::add(const BlockReader& reader, bool previous) {
  const BlockReader::Slot& slot = reader.slots_[previous ? reader.at_ ^ 1 : reader.at_];
  const BlockKey& key = slot.key;
  Kept kept{};
  kept.hash = key.hash;
  std::memcpy(kept.lengths, key.lengths, sizeof kept.lengths);
  kept.tool = key.tool;
  kept.read = key.read;
  kept.gCount = key.gCount;
  kept.gFirst = static_cast<std::uint32_t>(g_.size());
  g_.insert(g_.end(), key.g, key.g + key.gCount);
  kept.textFirst = text_.size();
  kept.textSize = static_cast<unsigned short>(slot.size);
  text_.append(slot.text, std::size_t(slot.size));
  kept.name = slot.name;
  blocks_.push_back(kept);
}

void BlockList::truncate(long long count) {
  if (count >= size()) return;
  const Kept& first = blocks_[std::size_t(count)];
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
  std::memcpy(key.g, g_.data() + kept.gFirst, sizeof(int) * kept.gCount);
  key.hash = kept.hash;
}

bool BlockList::wordless(long long k) const {
  const Kept& kept = blocks_[std::size_t(k)];
  return kept.read == 0 && kept.gCount == 0;
}

bool BlockList::same(long long k, const BlockList& other, long long m) const {
  const Kept& a = blocks_[std::size_t(k)];
  const Kept& b = other.blocks_[std::size_t(m)];
  if (a.hash != b.hash || a.read != b.read || a.gCount != b.gCount || a.tool != b.tool) return false;
  for (int n = 0; n < kWordLengths; ++n)
    if (a.lengths[n] != b.lengths[n]) return false;
  return std::memcmp(g_.data() + a.gFirst, other.g_.data() + b.gFirst, sizeof(int) * a.gCount) == 0;
}

}  // namespace trajecta::compare

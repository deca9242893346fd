#include "compare/program_blocks.h"

#include <cstring>

namespace trajecta::compare {

bool BlockReader::next() {
  if (!input_.readLine(text_)) return false;
  int size = input_.lineSize();
  name_ = next_;
  // The next block starts a line after a line feed, else goes on with this
  // one's, as the converter's stream counts them.
  bool ended = text_[size - 1] == '\n';
  next_.index = name_.index + 1;
  next_.line = ended ? name_.line + 1 : name_.line;
  next_.column = ended ? 0 : name_.column + size;
  size_ = ended ? size - 1 : size;
  readKey(text_, colours_, key_);
  if (key_.numbered) {
    name_.numbered = true;
    name_.number = key_.number;
  }
  next_.numbered = name_.numbered;
  next_.number = name_.number;
  return true;
}

bool BlockReader::skipTo(long long index) {
  while (count() < index)
    if (!next()) return false;
  return true;
}

void BlockList::add(const BlockReader& reader) {
  const BlockKey& key = reader.key();
  Kept kept{};
  kept.hash = key.hash;
  std::memcpy(kept.lengths, key.lengths, sizeof kept.lengths);
  kept.tool = key.tool;
  kept.read = key.read;
  kept.gCount = key.gCount;
  kept.gFirst = static_cast<std::uint32_t>(g_.size());
  g_.insert(g_.end(), key.g, key.g + key.gCount);
  kept.textFirst = text_.size();
  kept.textSize = static_cast<unsigned short>(reader.textSize());
  text_.append(reader.text(), std::size_t(reader.textSize()));
  kept.name = reader.name();
  blocks_.push_back(kept);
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

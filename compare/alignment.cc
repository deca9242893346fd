#include "compare/alignment.h"

#include <cstring>
#include <memory>

#include "compare/myers.h"

namespace trajecta::compare {

namespace {

// A version read from its start, or null when it cannot be.
std::unique_ptr<BlockReader> reread(Source& source, bool colours) {
  ByteSource* bytes = source.fromStart();
  if (bytes == nullptr) return nullptr;
  return std::make_unique<BlockReader>(*bytes, colours);
}

// The shifts of the newer version against the older that the first pass
// follows, either way: a block or a few inserted or removed.
constexpr int kShifts = 8;
// The blocks kept past the last that differs at any shift still followed.
constexpr long long kSlack = 1024;

// A key copied as far as it has words.
void copyKey(BlockKey& to, const BlockKey& from) {
  std::memcpy(to.lengths, from.lengths, sizeof to.lengths);
  to.tool = from.tool;
  to.read = from.read;
  to.gCount = from.gCount;
  to.hash = from.hash;
  std::memcpy(to.g, from.g, sizeof(int) * from.gCount);
}

// The last keys of one version, by index.
class KeyRing {
 public:
  void put(long long index, const BlockKey& key) { copyKey(keys_[index % kSize], key); }
  const BlockKey& at(long long index) const { return keys_[index % kSize]; }

 private:
  static constexpr int kSize = kShifts + 1;
  BlockKey keys_[kSize];
};

// First pass: the common head; then, to the end of both, each version's
// length and last block, whether the blocks stand the same at each shift
// of up to kShifts, and the blocks from the head's last on for as long as
// a shift has differed within kSlack blocks. Gives in `found` whether the
// tail (at the shift of the lengths) and the blocks between are known.
bool measure(Source& older, Source& newer, bool colours, Alignment& a, bool& found) {
  found = false;
  auto o = reread(older, colours);
  if (o == nullptr) return false;
  auto n = reread(newer, colours);
  if (n == nullptr) return false;
  bool oldMore = o->next(), newMore = n->next();
  while (oldMore && newMore && sameWords(o->key(), n->key())) {
    ++a.head;
    oldMore = o->next();
    newMore = n->next();
  }
  long long h = a.head;
  if (!oldMore && !newMore) {
    a.oldBlocks = a.newBlocks = h;
    if (h > 0) {
      a.oldLast = o->name();
      a.newLast = n->name();
    }
    found = true;
    return !o->failed() && !n->failed();
  }
  // The last older index at which old i and new i + s differ, for each
  // shift s from -kShifts to kShifts.
  long long last[2 * kShifts + 1];
  for (long long& l : last) l = h - 1;
  KeyRing oldRing, newRing;
  // The blocks from the head's last on, while kept.
  bool keeping = true;
  // A version that ended with the head stands at its last block, the
  // other at the first block after the head.
  if (h > 0) {
    a.oldKept.add(*o, o->name().index == h);
    a.newKept.add(*n, n->name().index == h);
  }
  auto keepOn = [&](long long index) {
    long long settled = last[0];
    for (long long l : last) settled = l < settled ? l : settled;
    // Some shift has stood the same for kSlack blocks: what follows is
    // the tail, or, where later blocks differ, read again.
    if (index > settled + kSlack + 2 * kShifts) keeping = false;
    return keeping;
  };
  for (long long i = h; oldMore || newMore; ++i) {
    if (oldMore) oldRing.put(i, o->key());
    if (newMore) newRing.put(i, n->key());
    if (oldMore) {
      if (keepOn(i)) a.oldKept.add(*o);
      a.oldLast = o->name();
      // Old i against new i + s for s <= 0, read already.
      for (int s = -kShifts; s <= 0; ++s) {
        long long j = i + s;
        if (j < h || j >= n->count()) continue;
        if (!sameWords(o->key(), newRing.at(j))) last[s + kShifts] = i;
      }
    }
    if (newMore) {
      if (keepOn(i)) a.newKept.add(*n);
      a.newLast = n->name();
      // New i against old i - s for s > 0.
      for (int s = 1; s <= kShifts; ++s) {
        long long k = i - s;
        if (k < h || k >= o->count()) continue;
        if (!sameWords(n->key(), oldRing.at(k))) last[s + kShifts] = k;
      }
    }
    // The side that has ended stays ended; its ring keeps its last keys.
    if (oldMore) oldMore = o->next();
    if (newMore) newMore = n->next();
  }
  a.oldBlocks = o->count();
  a.newBlocks = n->count();
  long long shift = a.newBlocks - a.oldBlocks;
  if (shift >= -kShifts && shift <= kShifts) {
    long long shorter = a.oldBlocks < a.newBlocks ? a.oldBlocks : a.newBlocks;
    long long tail = a.oldBlocks - 1 - last[shift + kShifts];
    a.tail = tail < shorter - h ? tail : shorter - h;
    // Kept far enough: to the first block of the tail.
    long long oldTo = a.tail > 0 ? a.oldBlocks - a.tail + 1 : a.oldBlocks;
    long long newTo = a.tail > 0 ? a.newBlocks - a.tail + 1 : a.newBlocks;
    long long from = h > 0 ? h - 1 : 0;
    found = a.oldKept.size() >= oldTo - from && a.newKept.size() >= newTo - from;
    if (found) {
      a.oldKept.truncate(oldTo - from);
      a.newKept.truncate(newTo - from);
    }
  }
  if (!found) {
    a.oldKept.clear();
    a.newKept.clear();
  }
  return !o->failed() && !n->failed();
}

// Second pass: the common tail, read side by side at the offset of the
// versions' lengths from the end of the head on.
bool measureTail(Source& older, Source& newer, bool colours, Alignment& a) {
  long long shorter = a.oldBlocks < a.newBlocks ? a.oldBlocks : a.newBlocks;
  long long room = shorter - a.head;  // the tail cannot reach into the head
  if (room <= 0) return true;
  auto o = reread(older, colours);
  if (o == nullptr) return false;
  auto n = reread(newer, colours);
  if (n == nullptr) return false;
  // Old block i stands against new block i + shift.
  long long shift = a.newBlocks - a.oldBlocks;
  long long oldFrom = a.oldBlocks - room;
  if (!o->skipTo(oldFrom) || !n->skipTo(oldFrom + shift)) return false;
  long long lastDiffering = oldFrom - 1;
  for (long long i = oldFrom; i < a.oldBlocks; ++i) {
    if (!o->next() || !n->next()) return false;
    if (!sameWords(o->key(), n->key())) lastDiffering = i;
  }
  a.tail = a.oldBlocks - 1 - lastDiffering;
  return !o->failed() && !n->failed();
}

// Third pass: the blocks between, and one on either side.
bool keep(Source& source, bool colours, long long head, long long tail, long long blocks, BlockList& kept) {
  auto r = reread(source, colours);
  if (r == nullptr) return false;
  long long from = head > 0 ? head - 1 : 0;
  long long to = tail > 0 ? blocks - tail + 1 : blocks;
  if (!r->skipTo(from)) return false;
  for (long long i = from; i < to; ++i) {
    if (!r->next()) return false;
    kept.add(*r);
  }
  return !r->failed();
}

}  // namespace

void align(Source& older, Source& newer, bool colours, Alignment& a) {
  bool found = false;
  a.readFailed = !measure(older, newer, colours, a, found);
  if (a.readFailed || (a.head == a.oldBlocks && a.head == a.newBlocks)) return;
  if (!found) {
    // The versions' lengths differ by more than the shifts followed, or
    // blocks differ again after a long stretch the same: the tail by a
    // second pass, the blocks between by a third.
    a.tail = 0;
    a.readFailed = !measureTail(older, newer, colours, a) ||
                   !keep(older, colours, a.head, a.tail, a.oldBlocks, a.oldKept) ||
                   !keep(newer, colours, a.head, a.tail, a.newBlocks, a.newKept);
  }
  if (a.readFailed) return;
  // The blocks between, in the lists after the head's last.
  long long oldSkip = a.head > 0 ? 1 : 0, newSkip = oldSkip;
  long long n = a.oldBlocks - a.tail - a.head, m = a.newBlocks - a.tail - a.head;
  const BlockList& o = a.oldKept;
  const BlockList& w = a.newKept;
  std::vector<long long> partner = commonSubsequence(
      n, m, [&](long long i, long long j) { return o.same(i + oldSkip, w, j + newSkip); });
  // The stretches between partners.
  long long i = 0, j = 0;
  auto flush = [&](long long toI, long long toJ) {
    if (toI > i || toJ > j) a.hunks.push_back({a.head + i, toI - i, a.head + j, toJ - j});
    i = toI + 1;
    j = toJ + 1;
  };
  for (long long k = 0; k < n; ++k)
    if (partner[std::size_t(k)] >= 0) flush(k, partner[std::size_t(k)]);
  flush(n, m);
}

}  // namespace trajecta::compare

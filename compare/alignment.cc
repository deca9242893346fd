#include "compare/alignment.h"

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

// First pass: the common head, and each version's length and last block.
bool measure(Source& older, Source& newer, bool colours, Alignment& a) {
  auto o = reread(older, colours);
  if (o == nullptr) return false;
  auto n = reread(newer, colours);
  if (n == nullptr) return false;
  bool oldMore = o->next(), newMore = n->next();
  while (oldMore && newMore && sameWords(o->key(), n->key())) {
    ++a.head;
    a.oldLast = o->name();
    a.newLast = n->name();
    oldMore = o->next();
    newMore = n->next();
  }
  for (; oldMore; oldMore = o->next()) a.oldLast = o->name();
  for (; newMore; newMore = n->next()) a.newLast = n->name();
  a.oldBlocks = o->count();
  a.newBlocks = n->count();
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
  a.readFailed = !measure(older, newer, colours, a);
  if (a.readFailed || (a.head == a.oldBlocks && a.head == a.newBlocks)) return;
  a.readFailed = !measureTail(older, newer, colours, a) ||
                 !keep(older, colours, a.head, a.tail, a.oldBlocks, a.oldKept) ||
                 !keep(newer, colours, a.head, a.tail, a.newBlocks, a.newKept);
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

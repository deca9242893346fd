#include "compare/alignment.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

#include "compare/myers.h"

namespace trajecta::compare {

namespace {

// One version's blocks in their order: those put back first, then those
// read. A block given stays valid until the next but one.
class Side {
 public:
  Side(ByteSource& source, bool colours) : reader_(source, colours) {}
  const Block* next() {
    if (!back_.empty()) {
      slot_ ^= 1;
      held_[slot_] = back_.front();
      back_.pop_front();
      return &held_[slot_];
    }
    if (!reader_.next()) return nullptr;
    last_ = reader_.block().name;
    return &reader_.block();
  }
  // Puts the blocks of `list` from its k-th on back before the rest.
  void putBack(const BlockList& list, long long k) {
    for (long long m = list.size() - 1; m >= k; --m) {
      Block block;
      list.get(m, block);
      back_.push_front(block);
    }
  }
  long long count() const { return reader_.count(); }
  const BlockName& last() const { return last_; }
  bool failed() const { return reader_.failed(); }

 private:
  BlockReader reader_;
  std::deque<Block> back_;
  Block held_[2];
  int slot_ = 0;
  BlockName last_;
};

// The hash of the kAnchor blocks of `list` from its k-th on.
std::uint64_t windowHash(const BlockList& list, long long k) {
  std::uint64_t hash = 0;
  for (long long m = k; m < k + kAnchor; ++m) hash = hash * 0x100000001B3ull + list.hash(m);
  return hash;
}

bool sameWindow(const BlockList& a, long long i, const BlockList& b, long long j) {
  for (int m = 0; m < kAnchor; ++m)
    if (!a.same(i + m, b, j + m)) return false;
  return true;
}

class Aligner {
 public:
  Aligner(Side& older, Side& newer, Alignment& a) : old_(older), new_(newer), a_(a) {}

  void run() {
    const Block* lastOld = nullptr;
    const Block* lastNew = nullptr;
    bool inRun = false;
    for (;;) {
      const Block* o = old_.next();
      const Block* n = new_.next();
      if (o == nullptr && n == nullptr) break;
      if (o != nullptr && n != nullptr && sameWords(o->key, n->key)) {
        if (!inRun) {
          a_.oldKept.add(*o);
          a_.newKept.add(*n);
          inRun = true;
        }
        lastOld = o;
        lastNew = n;
        continue;
      }
      if (inRun) {
        a_.oldKept.add(*lastOld);
        a_.newKept.add(*lastNew);
        inRun = false;
      }
      diverge(o, n);
    }
    if (inRun) {
      a_.oldKept.add(*lastOld);
      a_.newKept.add(*lastNew);
    }
  }

 private:
  using Windows = std::unordered_multimap<std::uint64_t, long long>;

  // Keeps `block` in `mine`, and gives true, with the window of each, when
  // its last kAnchor blocks read as kAnchor of `theirs`.
  bool take(const Block& block, BlockList& mine, Windows& myWindows, const BlockList& theirs,
            const Windows& theirWindows, long long& at, long long& other) {
    mine.add(block);
    long long start = mine.size() - kAnchor;
    if (start < 0) return false;
    std::uint64_t hash = windowHash(mine, start);
    myWindows.emplace(hash, start);
    auto [from, to] = theirWindows.equal_range(hash);
    for (auto it = from; it != to; ++it) {
      if (sameWindow(mine, start, theirs, it->second)) {
        at = start;
        other = it->second;
        return true;
      }
    }
    return false;
  }

  // From a pair that differs (either may be none: its version has ended):
  // keeps both versions' blocks until an anchor or the end, aligns the
  // stretch before it, and puts the rest back.
  void diverge(const Block* o, const Block* n) {
    BlockList olds, news;
    Windows oldWindows, newWindows;
    long long p = -1, q = -1;
    bool anchored = false;
    if (o != nullptr) olds.add(*o);
    if (n != nullptr) news.add(*n);
    while (!anchored) {
      bool more = false;
      if (const Block* b = old_.next()) {
        more = true;
        anchored = take(*b, olds, oldWindows, news, newWindows, p, q);
      }
      if (anchored) break;
      if (const Block* b = new_.next()) {
        more = true;
        anchored = take(*b, news, newWindows, olds, oldWindows, q, p);
      }
      if (!more) break;
    }
    long long oldEnd = anchored ? p : olds.size(), newEnd = anchored ? q : news.size();
    alignStretch(olds, oldEnd, news, newEnd);
    if (anchored) {
      old_.putBack(olds, p);
      new_.putBack(news, q);
    }
  }

  // Aligns the first `n` blocks of `olds` with the first `m` of `news`,
  // which start where the pairing stopped, and keeps them.
  void alignStretch(const BlockList& olds, long long n, const BlockList& news, long long m) {
    if (n == 0 && m == 0) return;
    // A version with no block here has ended: the stretch stands at its end.
    long long oldFirst = olds.size() > 0 ? olds.indexOf(0) : old_.count();
    long long newFirst = news.size() > 0 ? news.indexOf(0) : new_.count();
    for (long long k = 0; k < n; ++k) a_.oldKept.add(olds, k);
    for (long long k = 0; k < m; ++k) a_.newKept.add(news, k);
    std::vector<long long> partner =
        commonSubsequence(n, m, [&](long long i, long long j) { return olds.same(i, news, j); });
    long long i = 0, j = 0;
    auto flush = [&](long long toI, long long toJ) {
      if (toI > i || toJ > j) a_.hunks.push_back({oldFirst + i, toI - i, newFirst + j, toJ - j});
      i = toI + 1;
      j = toJ + 1;
    };
    for (long long k = 0; k < n; ++k)
      if (partner[std::size_t(k)] >= 0) flush(k, partner[std::size_t(k)]);
    flush(n, m);
  }

  Side& old_;
  Side& new_;
  Alignment& a_;
};

}  // namespace

std::vector<Run> runsOf(const Alignment& a) {
  std::vector<Run> runs;
  long long i = 0, j = 0;
  for (const Hunk& h : a.hunks) {
    if (h.oldFirst > i) runs.push_back({i, j, h.oldFirst - i});
    i = h.oldFirst + h.oldCount;
    j = h.newFirst + h.newCount;
  }
  if (a.oldBlocks > i) runs.push_back({i, j, a.oldBlocks - i});
  return runs;
}

void align(ProgramText& older, ProgramText& newer, bool colours, Alignment& a) {
  ByteSource* oldBytes = older.fromStart();
  ByteSource* newBytes = oldBytes == nullptr ? nullptr : newer.fromStart();
  if (newBytes == nullptr) {
    a.readFailed = true;
    return;
  }
  Side o(*oldBytes, colours), n(*newBytes, colours);
  Aligner(o, n, a).run();
  a.oldBlocks = o.count();
  a.newBlocks = n.count();
  a.oldLast = o.last();
  a.newLast = n.last();
  a.readFailed = o.failed() || n.failed();
}

}  // namespace trajecta::compare

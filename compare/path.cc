/*
 * Walks both programs along their alignment and follows how far the newer position is from the
 * older. forEachStep turns the hunks and the stretches between them into steps, each with the
 * offset after it. comparePaths takes these in order and, with the state it carries from step to
 * step, finds the parting, the largest distance, the runs of one offset and the meetings.
 */
#include "compare/path.h"

#include <cmath>

namespace trajecta::compare {

namespace {

Point3 minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

double length(const Point3& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

bool near(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) <= kSamePosition && std::fabs(a.y - b.y) <= kSamePosition &&
         std::fabs(a.z - b.z) <= kSamePosition;
}

// Beyond kSamePosition, with a margin for the sums' rounding.
bool apart(double distance) { return distance > kSamePosition + 1e-9; }

}  // namespace

std::vector<long long> wordedBlocks(const Alignment& a, const Hunk& h, bool older) {
  const BlockList& list = older ? a.oldKept : a.newKept;
  long long first = older ? h.oldFirst : h.newFirst, count = older ? h.oldCount : h.newCount;
  std::vector<long long> blocks;
  // The list is searched once; a hunk's blocks follow each other in it, so `k` moves along with
  // `i`.
  long long k = count > 0 ? list.find(first) : -1;
  for (long long i = first; i < first + count; ++i, ++k)
    if (!list.wordless(k)) blocks.push_back(i);
  return blocks;
}

void forEachStep(const Alignment& a, const Version& older, const Version& newer,
                 const std::function<void(const Step&)>& visit) {
  // Before any block both stand at the start point.
  Point3 oldAt = older.start, newAt = newer.start;
  long long order = 0;
  auto step = [&](Step::Kind kind, long long i, long long j) {
    // A side without a block keeps its last position: after a removed block the older path has
    // moved on and the newer still stands where it was.
    if (i >= 0) oldAt = older.after(i);
    if (j >= 0) newAt = newer.after(j);
    Step s;
    s.kind = kind;
    s.oldIndex = i;
    s.newIndex = j;
    s.order = order++;
    s.offset = minus(newAt, oldAt);
    s.distance = length(s.offset);
    visit(s);
  };
  // A stretch the same by its first and last pair.
  auto same = [&](const Run& run) {
    if (run.count <= 0) return;
    step(Step::kSame, run.oldFirst, run.newFirst);
    // The last pair brings both positions to the stretch's end, from where a removed or added
    // block after it is measured.
    if (run.count > 1) step(Step::kSame, run.oldFirst + run.count - 1, run.newFirst + run.count - 1);
  };
  long long i = 0, j = 0;
  for (const Hunk& h : a.hunks) {
    same({i, j, h.oldFirst - i});
    std::vector<long long> o = wordedBlocks(a, h, true), n = wordedBlocks(a, h, false);
    std::size_t k = 0;
    for (; k < o.size() && k < n.size(); ++k) step(Step::kChanged, o[k], n[k]);
    for (std::size_t q = k; q < o.size(); ++q) step(Step::kRemoved, o[q], -1);
    for (std::size_t q = k; q < n.size(); ++q) step(Step::kAdded, -1, n[q]);
    i = h.oldFirst + h.oldCount;
    j = h.newFirst + h.newCount;
  }
  same({i, j, a.oldBlocks - i});
}

void comparePaths(const Alignment& a, const Version& older, const Version& newer, PathComparison& path) {
  bool running = false;  // a run of one offset is open
  bool runHasSame = false;
  Shift run;
  bool wasApart = false;
  auto close = [&] {
    // A run made only of changed, removed or added steps is dropped; a shift needs a step where
    // both versions read the same.
    if (running && runHasSame) path.shifts.push_back(run);
    running = false;
  };
  forEachStep(a, older, newer, [&](const Step& s) {
    bool far = apart(s.distance);
    if (far && !path.parted) {
      path.parted = true;
      path.partedAt = s;
    }
    // The first of equal distances: the later are the sums' rounding.
    if (s.distance > path.largest.distance + 1e-9) path.largest = s;
    if (far) {
      // The offset is compared with the run's first, not the previous one, so slow drift cannot
      // stretch a run: x offsets 1.000, 1.004, 1.008 break at the third, 0.008 from the first.
      if (!running || !near(s.offset, run.offset)) {
        close();
        running = true;
        runHasSame = false;
        run = Shift{s, s, false, s.offset};
      }
      run.to = s;
      runHasSame = runHasSame || s.kind == Step::kSame;
    } else {
      close();
      if (wasApart) path.meetings.push_back(s);
    }
    wasApart = far;
  });
  // Set before close(), which stores a copy of the run.
  if (running) run.toEnd = run.to.oldIndex == a.oldBlocks - 1 && run.to.newIndex == a.newBlocks - 1;
  close();
}

}  // namespace trajecta::compare

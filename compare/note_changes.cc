#include "compare/note_changes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "compare/path.h"

namespace trajecta::compare {

Partners::Partners(const Alignment& a) : runs_(runsOf(a)) {
  for (const Hunk& h : a.hunks) {
    std::vector<long long> o = wordedBlocks(a, h, true), n = wordedBlocks(a, h, false);
    for (std::size_t k = 0; k < o.size() && k < n.size(); ++k) paired_.emplace(o[k], n[k]);
  }
}

long long Partners::of(long long i) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                [](long long x, const Run& run) { return x < run.oldFirst; });
  if (after != runs_.begin()) {
    const Run& run = *(after - 1);
    if (i < run.oldFirst + run.count) return i - run.oldFirst + run.newFirst;
  }
  auto found = paired_.find(i);
  return found == paired_.end() ? -1 : found->second;
}

namespace {

std::uint64_t noteHash(const Note& note) {
  std::uint64_t hash = 0xCBF29CE484222325ull ^ std::uint64_t(note.kind);
  if (note.kind == NoteKind::kToolChangeMove) return hash;
  for (const char* p = note.text; *p != '\0'; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 0x100000001B3ull;
  return hash;
}

// An older note: the newer block it stands against, what it says, and
// whether a newer note says the same.
struct Older {
  long long partner;
  std::uint64_t hash;
  bool kept;
};

// The notes of `newer` that `older` has not, and those of `older` that
// `newer` has not, either list read by forEach(visit).
template <class OlderNotes, class NewerNotes>
void matchNotes(const Alignment& a, OlderNotes& olderNotes, long long olderCount, NewerNotes& newerNotes,
                NoteChanges& changes) {
  Partners partners(a);
  std::vector<Older> olds;
  olds.reserve(std::size_t(olderCount));
  olderNotes.forEach([&](const Note& note) { olds.push_back({partners.of(note.blockIndex), noteHash(note), false}); });
  // The partners rise with the blocks: the older notes of each newer block
  // are found from where the last block's ended.
  std::size_t from = 0;
  newerNotes.forEach([&](const Note& note) {
    while (from < olds.size() && (olds[from].partner < note.blockIndex)) ++from;
    std::uint64_t hash = noteHash(note);
    for (std::size_t k = from; k < olds.size() && olds[k].partner <= note.blockIndex; ++k) {
      if (olds[k].partner == note.blockIndex && !olds[k].kept && olds[k].hash == hash) {
        olds[k].kept = true;
        return;
      }
    }
    if (changes.gained.size() < kKeptNoteChanges) changes.gained.push_back(note);
    ++changes.gainedCount;
  });
  std::size_t k = 0;
  olderNotes.forEach([&](const Note& note) {
    if (!olds[k++].kept) {
      if (changes.lost.size() < kKeptNoteChanges) changes.lost.push_back(note);
      ++changes.lostCount;
    }
  });
}

}  // namespace

void compareNotes(const Alignment& a, Version& older, Version& newer, NoteChanges& changes) {
  matchNotes(a, older.notes, older.notes.count(), newer.notes, changes);
}

void compareCutNotes(const Alignment& a, Spool<Note>& older, Spool<Note>& newer, NoteChanges& changes) {
  matchNotes(a, older, older.size(), newer, changes);
}

}  // namespace trajecta::compare

// The reader's notes that the newer version gains or loses: a note of a
// block is kept when the block it stands against has one that says the
// same (a tool change's move by its kind alone: where it goes is the
// path's to tell).
#pragma once

#include <unordered_map>
#include <vector>

#include "compare/alignment.h"
#include "compare/version.h"
#include "engine/notes.h"
#include "platform/spool.h"

namespace trajecta::compare {

// The most notes of either kind kept to be shown; the rest are counted.
constexpr int kKeptNoteChanges = 256;

struct NoteChanges {
  std::vector<Note> gained;  // of the newer version
  std::vector<Note> lost;    // of the older
  long long gainedCount = 0;
  long long lostCount = 0;
};

// The newer block that older block `i` stands against along `a`, or -1.
class Partners {
 public:
  explicit Partners(const Alignment& a);
  long long of(long long i) const;

 private:
  std::vector<Run> runs_;
  // The older blocks of the hunks that stand against a newer one.
  std::unordered_map<long long, long long> paired_;
};

void compareNotes(const Alignment& a, Version& older, Version& newer, NoteChanges& changes);
// The same of the cut's notes of both versions.
void compareCutNotes(const Alignment& a, Spool<Note>& older, Spool<Note>& newer, NoteChanges& changes);

}  // namespace trajecta::compare

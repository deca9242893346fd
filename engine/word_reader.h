// The words of one block found in its text. They need nothing of a
// conversion, so that blocks can be read ahead of it, on any thread.
#pragma once

#include "engine/block_words.h"
#include "engine/notes.h"

namespace trajecta {

// Finds the first `letter` in `text`; when digits, signs or points follow
// it, points *field at them and gives their count, else gives 0 and leaves
// *field alone. The field is used in place, so no length of it can
// overrun anything.
int extractWord(const char* text, char letter, const char** field);

// Finds the words of `text` into `words`, and the numbers of its G words
// into gNumbers: every G with a number, in the order of the text, up to
// kMaxGWords of them (the most a line can hold; a longer text's further G
// words are passed over).
// REQUIRES: gNumbers has room for kMaxGWords numbers.
void readWords(const char* text, BlockWords& words, int* gNumbers);

// readWords, noting in the same pass what it passes over that a programmer
// would want named (engine/notes.h), up to `room` notes; gives their
// count. The words found are readWords' own.
int readWordsNoting(const char* text, BlockWords& words, int* gNumbers, WordNote* notes, int room);

}  // namespace trajecta

// A block of the control program as read, before it is acted on.
#pragma once

namespace trajecta {

// Room for a line read from the control program with its terminator.
constexpr int kBlockTextSize = 100;

// The address letters of a block, N X Y Z I J T G.
constexpr int kWordLetters = 8;

// The most G words with a number that a line can hold: each takes two
// characters at least.
constexpr int kMaxGWords = (kBlockTextSize - 2) / 2;

// The words of one block as they stand in its text, found before they are
// acted on: the numbers of the letters in `read`, by the letter's place in
// N X Y Z I J T G, and the numbers of its G words, in the order of the
// text, kept apart (see Converter::readWords).
struct BlockWords {
  unsigned read;                // a bit for each letter whose word was read
  int firstG;                   // where the first G stands, -1 for none
  int gCount;                   // the G words with a number
  int gFirst;                   // where their numbers are kept, for a batch
  float lengths[kWordLetters];  // X, Y, Z, I, J
  int integers[kWordLetters];   // N, T
};

}  // namespace trajecta

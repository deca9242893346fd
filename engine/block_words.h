// A block of the control program as read, before it is acted on.
#pragma once

namespace trajecta {

// Room for a line read from the control program with its terminator.
constexpr int kBlockTextSize = 100;

// The words of a block with a length (X Y Z I J) and with an integer (N T).
constexpr int kWordLengths = 5;
constexpr int kWordIntegers = 2;

// Motion modes (`mode`), set by G1, G2 and G3.
enum MotionMode : int { kStraight = 1, kClockwise = 2, kCounterClockwise = 3 };

// Planes for arcs (`plane`), set by G17, G18 and G19.
enum Plane : int { kPlaneXy = 17, kPlaneXz = 18, kPlaneYz = 19 };

namespace address {
// The address letters, as bits of the sets of the words read; the lengths
// come first, so that a letter is also its place in BlockWords' lengths,
// or, less kN, in its integers. kOther for the rest.
enum Letter { kX, kY, kZ, kI, kJ, kN, kT, kG, kOther, kLetters = kOther };
static_assert(kN == kWordLengths && kG - kN == kWordIntegers);
}  // namespace address

// The most G words with a number that a line can hold: each takes two
// characters at least.
constexpr int kMaxGWords = (kBlockTextSize - 2) / 2;

// The words of one block as they stand in its text, found before they are
// acted on, and small: blocks are handed from thread to thread in their
// thousands. The numbers of its G words are kept apart, in the order of
// the text (see readWords, engine/word_reader.h).
struct BlockWords {
  float lengths[kWordLengths];    // X, Y, Z, I, J
  int integers[kWordIntegers];    // N, T
  unsigned short gFirst;          // where the G numbers are kept, in a batch
  unsigned char gCount;           // the G words with a number
  unsigned char read;             // a bit for each of X Y Z I J N T whose word was read
};

// The bits of BlockWords::read for the N and the T word.
constexpr unsigned kNumberWordRead = 1u << kWordLengths;
constexpr unsigned kToolWordRead = 1u << (kWordLengths + 1);

// Where a block starts in the program: a line of more than 97 characters
// is read as several blocks.
struct BlockStart {
  long long line;  // 1-based
  int column;      // 0-based byte offset in the line
};

}  // namespace trajecta

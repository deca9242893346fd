// The reader's notes: what it passes over in a block that a programmer
// would want named (a small letter, a Cyrillic letter for a Latin one, a
// space after an address, a word passed over, a number cut short, a G it
// does not act on, a line cut into blocks), found by the reader's own rules
// as it reads; and what the interpreter does that the drawing does not
// show (a tool change's own move, a dwell's Y or Z). Looked for only when
// the front end asks (ConverterSetup::findNotes); the editions never do.
//
// With notes asked for, every batch of records (RecordBatch, in
// engine/record_stream.h) also carries, in the order of the blocks:
// - `notes`: the notes of its blocks, each a Note below, with its text;
// - `places`, with ConverterSetup::findPlaces too: for every block read, where
//   it starts in the program (line, column) and the reader's position after
//   it (BlockPlace below);
// and the records hold the moves the drawing leaves out as records of their
// own (RecordKind::kLeftOut: from `at` to leftOutEnd(), of the block), which
// the drawing's writers pass over. Without colours by tool no T word is
// read, and no note is about one. A writer reads them from its batches, on
// any thread, as it reads the records; NoteList (engine/note_list.h)
// keeps the notes of a whole program in constant memory.
#pragma once

#include "engine/point.h"

namespace trajecta {

// The kinds of note, each with a stable ASCII id (noteKindId).
enum class NoteKind : unsigned char {
  kSmallLetter,        // "small-letter": one of n x y z i j t g before a field (x100)
  kCyrillicLetter,     // "cyrillic-letter": a Cyrillic letter for an address letter (Х100, Ч100)
  kSpaceAfterAddress,  // "space-after-address": spaces or tabs between letter and field (X 100)
  kWordNotRead,        // "word-not-read": the letter's first place has no field, a later one has
  kSecondWord,         // "second-word": a second word of N X Y Z I J T; only the first counts
  kNumberCutShort,     // "number-cut-short": the number ends before its field (X12-5, X1O0)
  kNoNumber,           // "no-number": a field without a number (X-, Y.): read as 0
  kLineCut,            // "line-cut": the piece of a line of more than 97 characters, a block of its own
  kGNotActedOn,        // "g-not-acted-on": a G other than 1 2 3 4 17 18 19
  kToolChangeMove,     // "tool-change-move": a tool change's own move in X or Y, not drawn
  kDwellYZ,            // "dwell-y-z": a G4 block's Y or Z, which moves and is not drawn
  // The cut's (cut/cut_writer.h), where a cut is asked for:
  kToolChangeCuts,     // "tool-change-cuts": a tool change's own move cuts the stock
  kDwellCuts,          // "dwell-cuts": a G4 block's Y or Z cuts the stock
  kRapidCuts,          // "rapid-cuts": a G0 block, drawn as a feed, cuts the stock
  kBelowStock,         // "below-stock": a tool goes below the stock's bottom (its first block)
};
constexpr int kNoteKinds = 15;

// The stable ASCII id of `kind`, as listed above.
const char* noteKindId(NoteKind kind);

// A note as the reader finds it in a block's text: where, and what it
// needs to be told. Small, as the blocks' words are.
struct WordNote {
  NoteKind kind;
  unsigned char column;  // 0-based byte offset in the block
  unsigned char length;  // bytes of the block it is about
  // kNumberCutShort: the bytes read, letter included, plus kLetterO when
  // it is about an O after the digits; kGNotActedOn: a GMeaning.
  unsigned char detail;
};
constexpr unsigned char kLetterO = 0x80;

// What a G number not acted on means for the drawing.
enum GMeaning : unsigned char { kGOther, kGRapid, kGCompensation, kGAbsolute, kGIncremental };

// The most notes the reader finds in one block: every one but the line
// cut takes at least two of its characters.
constexpr int kMaxBlockNotes = 64;

// Room for a note's text with its terminator.
constexpr int kNoteTextSize = 256;

// One note, as the writers have it.
struct Note {
  NoteKind kind = NoteKind::kSmallLetter;
  // An N word was read by the block or one before it: `block` is a number
  // of the program (before the first, 0 stands there for none).
  bool numbered = false;
  // The block, counted from 0 in the order the blocks are read (set by the
  // stream, as a record's), and its N as the reader has it.
  int blockIndex = 0;
  long long block = 0;
  long long line = 1;  // 1-based line of the program
  int column = 0;      // 0-based byte offset in that line
  int offset = 0;      // 0-based byte offset in its block (a line of more than 97 characters is several)
  int length = 0;      // bytes it is about
  // What it says, code page 866, terminated; the summary prints it after
  // "кадр N<k>: ".
  char text[kNoteTextSize] = {};
};

// Where a block starts in the program, and where the reader stands after
// it.
struct BlockPlace {
  int blockIndex = 0;  // set by the stream
  int column = 0;      // 0-based: a line longer than 97 characters is several blocks
  long long line = 1;  // 1-based
  Point3 position;     // the reader's position after the block (the start point plus every increment)
};

// The Latin address letters that Cyrillic letter `byte` (code page 866)
// stands for, by its look (Х Т У) or by its key in the Russian layout (Т Ч
// Н Я Ш О Е П for N X Y Z I J T G), into `letters`; gives their count, 0
// for any other byte.
int cyrillicStandsFor(unsigned char byte, char letters[2]);

// Fills `note`'s kind, column (in the line: the block starts at
// `blockColumn`), length and text, for `found` in `blockText`.
void describe(const WordNote& found, const char* blockText, int blockColumn, Note& note);
// A tool change's own move, from `from` to `to`, left out of the drawing.
void describeToolChange(const Point3& from, const Point3& to, Note& note);
// A dwell block's Y or Z words (`y`, `z`), which move the reader.
void describeDwell(bool y, bool z, Note& note);

}  // namespace trajecta

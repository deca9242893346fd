#include "engine/notes.h"

#include <cstring>

#include "engine/note_texts.h"
#include "numbers/number_format.h"
#include "numbers/text_builder.h"

namespace trajecta {

namespace {

// A note's text put together in its room, cut short where the room ends:
// every piece, numbers too, goes through the put that cuts it.
class Text : public TextBuilder<Text> {
 public:
  explicit Text(char* text) : TextBuilder(text) { text_[0] = '\0'; }

  using TextBuilder::put;  // a literal, through the put below
  Text& put(const char* s) { return put(s, long(std::strlen(s))); }
  Text& put(const char* s, long size) {
    long fits = kNoteTextSize - 1 - size_;
    if (size > fits) size = fits;
    TextBuilder::put(s, size);
    text_[size_] = '\0';
    return *this;
  }
  Text& put(char c) { return put(&c, 1); }
  // Numbers made in place could pass the room's end: they come through
  // put, as integer and point make them.
  Text& fixed(double, int) = delete;
  Text& shortest(double) = delete;
  // The block's bytes it is about, in double quotes.
  Text& quoted(const char* s, long size) { return put('"').put(s, size).put('"'); }
  Text& integer(long long value) {
    char digits[kIntegerTextSize];
    return put(digits, formatInteger(value, 0, digits));
  }
  // A point as the summary writes coordinates, to 0.01 mm.
  Text& point(const Point3& p) {
    char number[kFixedTextSize];
    put('X').put(number, formatFixed(p.x, 2, number));
    put(" Y").put(number, formatFixed(p.y, 2, number));
    return put(" Z").put(number, formatFixed(p.z, 2, number));
  }
};

// The capital of a small address letter.
char capital(char c) { return char(c - 'a' + 'A'); }

}  // namespace

const char* noteKindId(NoteKind kind) {
  static constexpr const char* kIds[kNoteKinds] = {
      "small-letter", "cyrillic-letter", "space-after-address", "word-not-read",
      "second-word",  "number-cut-short", "no-number",          "line-cut",
      "g-not-acted-on", "tool-change-move", "dwell-y-z", "tool-change-cuts",
      "dwell-cuts",     "rapid-cuts",       "below-stock"};
  int k = int(kind);
  return k >= 0 && k < kNoteKinds ? kIds[k] : "";
}

// Small letters are first moved onto their capitals, so the switch lists capitals alone: х, 0xE5,
// becomes 0xE5 - 0x50 = 0x95 and gives X. letters[1] is set only when the count is 2, and neither
// element when it is 0.
int cyrillicStandsFor(unsigned char byte, char letters[2]) {
  // Capitals 0x80 to 0x9F; small letters 0xA0 to 0xAF and 0xE0 to 0xEF.
  unsigned char capitalByte = byte >= 0xA0 && byte <= 0xAF   ? byte - 0x20
                              : byte >= 0xE0 && byte <= 0xEF ? byte - 0x50
                                                             : byte;
  switch (capitalByte) {
    case 0x92:  // Т: looks like T, and stands on the key of N
      letters[0] = 'T', letters[1] = 'N';
      return 2;
    case 0x95: letters[0] = 'X'; return 1;  // Х, by its look
    case 0x93: letters[0] = 'Y'; return 1;  // У, by its look
    case 0x97: letters[0] = 'X'; return 1;  // Ч, on the key of X
    case 0x8D: letters[0] = 'Y'; return 1;  // Н, on the key of Y
    case 0x9F: letters[0] = 'Z'; return 1;  // Я
    case 0x98: letters[0] = 'I'; return 1;  // Ш
    case 0x8E: letters[0] = 'J'; return 1;  // О
    case 0x85: letters[0] = 'T'; return 1;  // Е
    case 0x8F: letters[0] = 'G'; return 1;  // П
    default: return 0;
  }
}

void describe(const WordNote& found, const char* blockText, int blockColumn, Note& note) {
  note.kind = found.kind;
  note.column = blockColumn + found.column;
  note.offset = found.column;
  note.length = found.length;
  const char* at = blockText + found.column;
  Text text(note.text);
  switch (found.kind) {
    case NoteKind::kSmallLetter:
      text.quoted(at, found.length).put(notes::kSmallLetter1).put(*at).put(notes::kSmallLetter2);
      text.put(capital(*at)).put(notes::kSmallLetter3);
      break;
    case NoteKind::kCyrillicLetter: {
      char letters[2];
      int count = cyrillicStandsFor(static_cast<unsigned char>(*at), letters);
      text.quoted(at, found.length).put(notes::kCyrillicLetter1).put(*at).put(notes::kCyrillicLetter2);
      text.put(letters[0]);
      if (count == 2) text.put(notes::kOr).put(letters[1]);
      text.put(notes::kWordSkipped);
      break;
    }
    case NoteKind::kSpaceAfterAddress:
      text.quoted(at, found.length).put(notes::kSpaceAfterAddress).put(*at).put(notes::kWordSkipped);
      break;
    case NoteKind::kWordNotRead:
      text.quoted(at, found.length).put(notes::kWordNotRead1).put(*at).put(notes::kWordNotRead2);
      break;
    case NoteKind::kSecondWord:
      text.quoted(at, found.length).put(notes::kSecondWord1).put(*at).put(notes::kSecondWord2);
      break;
    case NoteKind::kNumberCutShort: {
      int read = found.detail & ~kLetterO;
      text.quoted(at, found.length).put(notes::kRead).put(at, read);
      if ((found.detail & kLetterO) != 0) {
        text.put(notes::kZeroAsO);
      } else {
        text.put(notes::kCutShort1).put(at + read, found.length - read).put(notes::kCutShort2);
      }
      break;
    }
    case NoteKind::kNoNumber: text.quoted(at, found.length).put(notes::kNoNumber); break;
    case NoteKind::kLineCut: text.put(notes::kLineCut1).integer(note.column + 1).put(notes::kLineCut2); break;
    case NoteKind::kGNotActedOn: {
      static constexpr const char* kMeanings[] = {notes::kNotActedOn, notes::kRapid, notes::kCompensation,
                                                  notes::kAbsolute, notes::kIncremental};
      text.quoted(at, found.length).put(kMeanings[found.detail <= kGIncremental ? found.detail : 0]);
      break;
    }
    case NoteKind::kToolChangeMove:
    case NoteKind::kDwellYZ:
    case NoteKind::kToolChangeCuts:
    case NoteKind::kDwellCuts:
    case NoteKind::kRapidCuts:
    case NoteKind::kBelowStock: break;
  }
}

// Sets kind and text only, so the note's column, offset and length remain the caller's to fill.
void describeToolChange(const Point3& from, const Point3& to, Note& note) {
  note.kind = NoteKind::kToolChangeMove;
  Text text(note.text);
  text.put(notes::kToolChange1).point(from).put(notes::kToolChange2).point(to);
}

void describeDwell(bool y, bool z, Note& note) {
  note.kind = NoteKind::kDwellYZ;
  Text text(note.text);
  text.put(notes::kDwell1);
  if (y) text.put('Y');
  if (y && z) text.put(notes::kAnd);
  if (z) text.put('Z');
  text.put(notes::kDwell2);
}

}  // namespace trajecta

// Reading the words of one block: one pass over its text, and with notes
// the same pass noting what it passes over.
#include "engine/word_reader.h"

#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/decimal.h"

namespace trajecta {

using namespace address;

namespace {

// What every byte is to the reader: its Letter, and whether it belongs in a
// numeric field (a digit, a sign or a point). Tables, because the reader
// asks for every byte of every block.
struct ByteClasses {
  unsigned char letter[256] = {};
  bool field[256] = {};
  constexpr ByteClasses() {
    for (auto& l : letter) l = kOther;
    const char letters[] = "XYZIJNTG";
    for (int k = 0; k < kLetters; ++k) letter[static_cast<unsigned char>(letters[k])] = char(k);
    for (char c : {'+', '-', '.', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
      field[static_cast<unsigned char>(c)] = true;
  }
};
constexpr ByteClasses kBytes;

bool isFieldChar(char c) { return kBytes.field[static_cast<unsigned char>(c)]; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int fieldLength(const char* p) {
  int n = 0;
  while (isFieldChar(p[n])) ++n;
  return n;
}

// An N, T or G field: an optional sign, then digits, up to the first
// character that cannot continue the number (10.5 gives 10, 5-2 gives 5).
// A value outside the range of int saturates at INT_MIN or INT_MAX; a field
// with no digit after its sign yields 0. Fields are read in place in the
// terminated block text: a number ends where its field ends, or before.
// *end is left at the first character after the number.
int readInteger(const char* field, const char** end) {
  const char* p = field;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long magnitude = 0;
  for (; isDigit(*p); ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > 1LL + INT_MAX) magnitude = 1LL + INT_MAX;  // saturated
  }
  *end = p;
  long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The digits and point in [from, to) as a float, the long way, for fields
// of any length.
float longDecimal(const char* from, const char* to) {
  float value = 0.0f;
  auto [end, error] = decimalFromChars(from, to, value, std::chars_format::fixed);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large for a float when a non-zero digit stands before the point;
    // otherwise too small, and the nearest float is zero.
    bool large = false;
    for (const char* p = from; p < to && *p != '.'; ++p) large = large || *p != '0';
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return value;
}

// An X, Y, Z, I or J field: an optional sign, digits and at most one point
// with digits on at least one side of it, up to the first character that
// cannot continue the number; the whole of it, however long, gives the
// nearest single-precision value (beyond the float range, an infinity). A
// field that does not begin with a number yields 0.
//
// The words of real programs have digits that make an integer of at most
// 2^24, and at most 10 of them after the point: then the integer and the
// power of ten are both exact floats and one division, correctly rounded,
// gives the nearest float of the number. Longer fields take the long way.
// *end is left at the first character after the number.
float readLength(const char* field, const char** end) {
  // The sign is taken without a branch: it differs from word to word in no
  // order that could be foreseen.
  const char* p = field;
  std::uint32_t negative = *p == '-';
  p += negative | (*p == '+');
  const char* start = p;
  // All the digits as one integer; it wraps only past 19 of them, and is
  // then not used.
  std::uint64_t mantissa = 0;
  for (; isDigit(*p); ++p) mantissa = mantissa * 10 + std::uint64_t(*p - '0');
  long digits = p - start;  // on both sides of the point
  long decimals = 0;
  if (*p == '.') {
    const char* first = ++p;
    for (; isDigit(*p); ++p) mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    decimals = p - first;
    digits += decimals;
  }
  *end = p;
  if (digits == 0) return 0.0f;  // a sign or a point alone
  float value = digits <= 19 && mantissa <= (1u << 24) && decimals <= 10
                    ? float(mantissa) / kFloatPowersOfTen[decimals]
                    : longDecimal(start, p);
  // `value` is not negative: the sign bit makes it -value.
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) | negative << 31);
}

// The field of the word whose letter stands at `at`: null when no field
// follows the letter.
const char* fieldAt(const char* at) { return isFieldChar(at[1]) ? at + 1 : nullptr; }

}  // namespace

int extractWord(const char* text, char letter, const char** field) {
  const char* at = std::strchr(text, letter);
  if (at == nullptr) return 0;
  int length = fieldLength(at + 1);
  if (length > 0) *field = at + 1;
  return length;
}

namespace {

// The notes a block's reading finds, while there is room for them.
struct Found {
  const char* text;
  WordNote* notes;
  int room;
  int count = 0;
  void add(NoteKind kind, const char* at, const char* end, unsigned char detail = 0) {
    if (count < room)
      notes[count++] = {kind, static_cast<unsigned char>(at - text), static_cast<unsigned char>(end - at), detail};
  }
};

bool isSmallAddress(char c) {
  return c == 'n' || c == 'x' || c == 'y' || c == 'z' || c == 'i' || c == 'j' || c == 't' || c == 'g';
}

GMeaning meaningOf(int g) {
  switch (g) {
    case 0: return kGRapid;
    case 40:
    case 41:
    case 42: return kGCompensation;
    case 90: return kGAbsolute;
    case 91: return kGIncremental;
    default: return kGOther;
  }
}

bool actedOn(int g) { return (g >= 1 && g <= 4) || (g >= kPlaneXy && g <= kPlaneYz); }

// A byte that is no address letter at `p`, right before a field: a small
// address letter, or a Cyrillic one that stands for an address letter.
// Gives the last byte the note covers.
// REQUIRES: a field character follows.
const char* noteOther(const char* p, Found& found) {
  char letters[2];
  unsigned char c = static_cast<unsigned char>(*p);
  NoteKind kind;
  if (isSmallAddress(*p)) {
    kind = NoteKind::kSmallLetter;
  } else if (c >= 0x80 && cyrillicStandsFor(c, letters) > 0) {
    kind = NoteKind::kCyrillicLetter;
  } else {
    return p;
  }
  const char* end = p + 1 + fieldLength(p + 1);
  found.add(kind, p, end);
  return end - 1;
}

// An address letter at `p` without a field: spaces or tabs, then a field.
void noteSpace(const char* p, Found& found) {
  const char* q = p + 1;
  while (*q == ' ' || *q == '\t') ++q;
  if (q > p + 1 && isFieldChar(*q)) found.add(NoteKind::kSpaceAfterAddress, p, q + fieldLength(q));
}

// The word of the letter at `p`, whose number was read from `field` up to
// `end`: a field without a number, a number ending before its field, or
// an O after its digits. Gives the last byte the word covers.
inline const char* noteNumber(const char* p, const char* field, const char* end, Found& found) {
  const char* fieldEnd = end + fieldLength(end);
  auto read = static_cast<unsigned char>(end - p);
  // A number ends with a digit, or with a point after one.
  bool number = end > field && (isDigit(end[-1]) || (end[-1] == '.' && end - 1 > field && isDigit(end[-2])));
  if (!number) {
    found.add(NoteKind::kNoNumber, p, fieldEnd);
    return fieldEnd - 1;
  }
  if (end < fieldEnd) {
    found.add(NoteKind::kNumberCutShort, p, fieldEnd, read);
    return fieldEnd - 1;
  }
  unsigned char after = static_cast<unsigned char>(*fieldEnd);
  // Latin or Cyrillic, capital or small.
  if ((after == 'O' || after == 'o' || after == 0x8E || after == 0xAE) && isDigit(fieldEnd[-1])) {
    const char* rest = fieldEnd + 1 + fieldLength(fieldEnd + 1);
    found.add(NoteKind::kNumberCutShort, p, rest, read | kLetterO);
    return rest - 1;
  }
  return end - 1;
}

// One pass: only the first place of each letter but G counts, and the
// words are read there into the arrays of `words`, by a test instead of a
// jump per letter. Fields hold no letters, so the pass may go on from the
// end of a number read or from the letter's next byte. With kNotes, the
// same pass notes into `found` what it passes over that looks like a word,
// and goes on past the bytes a note covers, none of them a letter.
template <bool kNotes>
void readWordsIn(const char* text, BlockWords& words, int* gNumbers, Found* found) {
  unsigned met = 0;   // the letters passed
  unsigned read = 0;  // the letters whose words were read
  unsigned told = 0;  // the letters whose later word passed over is noted
  int gCount = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    unsigned letter = kBytes.letter[static_cast<unsigned char>(*p)];
    if constexpr (!kNotes) {
      if (letter == kOther || (met >> letter & 1) != 0) continue;
    } else {
      if (letter == kOther) {
        // Only a byte right before a field can be a letter mistyped.
        if (isFieldChar(p[1])) p = noteOther(p, *found);
        continue;
      }
      if ((met >> letter & 1) != 0) {
        if (const char* later = fieldAt(p)) {
          // Only the first place of a letter counts: a word there is read,
          // and one here is a second; none there, and this is not read.
          bool second = (read >> letter & 1) != 0;
          if (second || (told >> letter & 1) == 0)
            found->add(second ? NoteKind::kSecondWord : NoteKind::kWordNotRead, p, later + fieldLength(later));
          told |= 1u << letter;
          p = later + fieldLength(later) - 1;
        }
        continue;
      }
    }
    const char* field = fieldAt(p);
    const char* end;
    if (letter == kG) {
      // Every G counts, in the order of the line.
      if (field == nullptr || gCount == kMaxGWords) {
        if constexpr (kNotes) {
          if (field == nullptr) noteSpace(p, *found);
        }
        continue;
      }
      int g = gNumbers[gCount++] = readInteger(field, &end);
      if constexpr (kNotes) {
        if (!actedOn(g)) found->add(NoteKind::kGNotActedOn, p, field + fieldLength(field), meaningOf(g));
        p = noteNumber(p, field, end, *found);
      } else {
        p = end - 1;
      }
      continue;
    }
    met |= 1u << letter;
    if (field == nullptr) {
      if constexpr (kNotes) noteSpace(p, *found);
      continue;
    }
    read |= 1u << letter;
    if (letter < kN) {
      words.lengths[letter] = readLength(field, &end);
    } else {
      words.integers[letter - kN] = readInteger(field, &end);
    }
    if constexpr (kNotes) {
      p = noteNumber(p, field, end, *found);
    } else {
      p = end - 1;
    }
  }
  (void)told;
  words.read = static_cast<unsigned char>(read);
  words.gCount = static_cast<unsigned char>(gCount);
}

}  // namespace

void readWords(const char* text, BlockWords& words, int* gNumbers) {
  readWordsIn<false>(text, words, gNumbers, nullptr);
}

int readWordsNoting(const char* text, BlockWords& words, int* gNumbers, WordNote* notes, int room) {
  Found found{text, notes, room};
  readWordsIn<true>(text, words, gNumbers, &found);
  return found.count;
}

}  // namespace trajecta

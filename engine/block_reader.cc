// Reading one block of the control program into the converter.
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>

#include "engine/converter.h"

namespace trajecta {

namespace {

bool isFieldChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int fieldLength(const char* p) {
  int n = 0;
  while (isFieldChar(p[n])) ++n;
  return n;
}

// An N, T or G field: an optional sign, then digits, up to the first
// character that cannot continue the number (10.5 gives 10, 5-2 gives 5).
// A value outside the range of int saturates at INT_MIN or INT_MAX; a field
// with no digit after its sign yields 0.
int readInteger(const char* field, int length) {
  int i = 0;
  bool negative = false;
  if (i < length && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  long long magnitude = 0;
  for (; i < length && isDigit(field[i]); ++i) {
    magnitude = magnitude * 10 + (field[i] - '0');
    if (magnitude > 1LL + INT_MAX) magnitude = 1LL + INT_MAX;  // saturated
  }
  long long value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

// An X, Y, Z, I or J field: an optional sign, digits and at most one point
// with digits on at least one side of it, up to the first character that
// cannot continue the number; the whole of it, however long, gives the
// nearest single-precision value (beyond the float range, an infinity). A
// field that does not begin with a number yields 0.
float readLength(const char* field, int length) {
  int i = 0;
  bool negative = false;
  if (i < length && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  int start = i;
  bool intDigits = false;
  bool fracDigits = false;
  for (; i < length && isDigit(field[i]); ++i) intDigits = true;
  if (i < length && field[i] == '.') {
    ++i;
    for (; i < length && isDigit(field[i]); ++i) fracDigits = true;
  }
  if (!intDigits && !fracDigits) return 0.0f;
  float value = 0.0f;
  auto [end, error] = std::from_chars(field + start, field + i, value, std::chars_format::fixed);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large for a float when a non-zero digit stands before the point;
    // otherwise too small, and the nearest float is zero.
    bool large = false;
    for (int k = start; k < i && field[k] != '.'; ++k) large = large || field[k] != '0';
    value = large ? std::numeric_limits<float>::infinity() : 0.0f;
  }
  return negative ? -value : value;
}

}  // namespace

int Converter::extractWord(const char* text, char letter, const char** field) {
  const char* at = std::strchr(text, letter);
  if (at == nullptr) return 0;
  int length = fieldLength(at + 1);
  if (length > 0) *field = at + 1;
  return length;
}

void Converter::readAxis(const char* text, char letter, float& raw, double& step,
                         double& position, int& missing) {
  const char* field = nullptr;
  int length = extractWord(text, letter, &field);
  if (length == 0) {
    missing = 1;
    step = 0;
    return;
  }
  raw = readLength(field, length);
  step = double(raw) * unitScale;
  position += step;
}

void Converter::parseBlock(char* text) {
  const char* field = nullptr;
  int length = 0;
  if ((length = extractWord(text, 'N', &field)) > 0) blockNumber = readInteger(field, length);
  readAxis(text, 'X', rawX, lastStep.x, current.x, xMissing);
  readAxis(text, 'Y', rawY, lastStep.y, current.y, yMissing);
  readAxis(text, 'Z', rawZ, lastStep.z, current.z, zMissing);
  arcI = 0;
  if ((length = extractWord(text, 'I', &field)) > 0) {
    rawI = readLength(field, length);
    arcI = double(rawI) * unitScale;
  }
  arcJ = 0;
  if ((length = extractWord(text, 'J', &field)) > 0) {
    rawJ = readLength(field, length);
    arcJ = double(rawJ) * unitScale;
  }
  if (colourByTool == 1) {
    toolWord = 0;
    if ((length = extractWord(text, 'T', &field)) > 0) {
      toolWord = readInteger(field, length);
      pendingTool = toolWord;
    }
  }
  // Every G of the line counts, in the order of the line, and the text ends
  // where the first one stood.
  char* cut = std::strchr(text, 'G');
  if (cut == nullptr) return;
  for (const char* g = cut; g != nullptr; g = std::strchr(g + 1, 'G')) {
    if ((length = fieldLength(g + 1)) == 0) continue;
    gNumber = readInteger(g + 1, length);
    actOnG();
  }
  *cut = '\0';
}

void Converter::actOnG() {
  switch (gNumber) {
    case 1:
      chainBroken = mode != kStraight ? 1 : 0;
      mode = kStraight;
      break;
    case 2:
    case 3:
      if (mode == kStraight) {
        chainBroken = 1;
        reopenAfterArc = 1;
      } else {
        chainBroken = 0;
      }
      mode = gNumber;
      break;
    case 4:
      current.x = current.x - lastStep.x;
      dwellSeen = 4;
      break;
    case kPlaneXy:
    case kPlaneXz:
    case kPlaneYz:
      plane = gNumber;
      break;
    default:
      break;
  }
}

}  // namespace trajecta

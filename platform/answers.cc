#include "platform/answers.h"

#include <charconv>
#include <limits>

#include "platform/decimal.h"

namespace trajecta {

namespace {

// White space as scanf knows it in the "C" locale.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The decimal order of magnitude of a number text that holds a nonzero
// digit: floor(log10(|value|)) up to the rounding of its digits. `digits` is
// the mantissa without its sign, `exponent` the value of its exponent part,
// held within a range far beyond any float.
long orderOf(std::string_view digits, long exponent) {
  std::size_t point = digits.find('.');
  if (point == std::string_view::npos) point = digits.size();
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (digits[i] == '.' || digits[i] == '0') continue;
    long place = i < point ? long(point - i) - 1 : -long(i - point);
    return place + exponent;
  }
  return 0;
}

}  // namespace

int AnswerReader::peek(std::size_t ahead) {
  while (pending_.size() - start_ <= ahead) {
    if (ended_) return -1;
    pending_.erase(0, start_);  // What was taken is no longer needed.
    start_ = 0;
    char block[4096];
    long got = source_.read(block, long(sizeof block));
    if (got <= 0) {
      // The end of the input, or a read error, is final.
      ended_ = true;
      return -1;
    }
    pending_.append(block, std::size_t(got));
  }
  return static_cast<unsigned char>(pending_[start_ + ahead]);
}

void AnswerReader::take(std::size_t count) {
  start_ += count;
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  }
}

void AnswerReader::skipSpace() {
  while (isSpace(peek(0))) take(1);
}

bool AnswerReader::readWord(std::string& word) {
  word.clear();
  skipSpace();
  for (int c = peek(0); c >= 0 && !isSpace(c); c = peek(0)) {
    word += char(c);
    take(1);
  }
  return !word.empty();
}

// The number is the longest text at the front of the input that is a whole
// number: [sign] (digits [point [digits]] | point digits) [exponent], where
// the exponent is e or E, an optional sign and at least one digit.
// - An exponent mark not followed by digits is not part of the number:
//   "1e" or "1e+" followed by anything else gives 1, and the "e" (with its
//   sign) stays pending for the next read.
// - A sign or a point without a digit of the mantissa ("-", "+", ".", "-."
//   followed by anything else, or by the end) is no number: nothing is
//   taken, the read fails and that text stays pending, so the reads after
//   it fail too.
// - Words such as "inf" or "nan" are no numbers either.
// Only text that is already needed to decide is looked at: a few bytes past
// the mantissa at most, never past the white space that ends an answer.
bool AnswerReader::readNumber(float& value) {
  skipSpace();
  std::size_t n = 0;
  bool negative = false;
  if (peek(n) == '+' || peek(n) == '-') {
    negative = peek(n) == '-';
    ++n;
  }
  std::size_t mantissaStart = n;
  std::size_t digits = 0;
  while (isDigit(peek(n))) ++n, ++digits;
  if (peek(n) == '.') {
    ++n;
    while (isDigit(peek(n))) ++n, ++digits;
  }
  if (digits == 0) return false;
  std::size_t mantissaEnd = n;

  long exponent = 0;
  std::size_t e = n;
  if (peek(e) == 'e' || peek(e) == 'E') {
    ++e;
    bool negativeExponent = false;
    if (peek(e) == '+' || peek(e) == '-') {
      negativeExponent = peek(e) == '-';
      ++e;
    }
    if (isDigit(peek(e))) {
      constexpr long kFarBeyond = 100000000;
      while (isDigit(peek(e))) {
        if (exponent < kFarBeyond) exponent = exponent * 10 + (peek(e) - '0');
        ++e;
      }
      if (negativeExponent) exponent = -exponent;
      n = e;
    }
  }

  // from_chars takes no plus sign; the minus sign it reads itself.
  std::string_view text(pending_.data() + start_, n);
  std::size_t from = negative ? 0 : mantissaStart;
  float parsed = 0;
  auto [end, error] = decimalFromChars(text.data() + from, text.data() + n, parsed);
  if (error == std::errc::result_out_of_range) {
    std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
    parsed = orderOf(mantissa, exponent) >= 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    if (negative) parsed = -parsed;
  } else if (error != std::errc() || end != text.data() + n) {
    return false;  // Cannot happen for the text checked above.
  }
  value = parsed;
  take(n);
  return true;
}

}  // namespace trajecta

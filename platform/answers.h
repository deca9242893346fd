// The operator's typed answers: words and numbers read from a byte stream
// (the standard input) the way scanf's "%s" and "%f" read them, the same on
// every system and in every locale.
#pragma once

#include <cstddef>
#include <string>

#include "platform/text_io.h"

namespace trajecta {

class AnswerReader {
 public:
  explicit AnswerReader(ByteSource& source) : source_(source) {}
  AnswerReader(const AnswerReader&) = delete;
  AnswerReader& operator=(const AnswerReader&) = delete;

  // One word: white space, line feeds included, skipped before it; it ends
  // before the next white space, which stays pending. Held whole, however
  // long. False, `word` empty, when the input ends before a word.
  bool readWord(std::string& word);

  // One decimal number: white space skipped, then a sign, digits, a point
  // and an exponent; `value` becomes the nearest float (an infinity of its
  // sign beyond the float range, a zero of its sign below it). False,
  // `value` untouched, when no number stands there; text that is not a
  // number stays pending, so later reads fail too. An exponent mark without
  // digits ("1e") ends the number before it; a sign or point without a digit
  // ("-", ".") is no number. The point is the separator in every locale.
  bool readNumber(float& value);

 private:
  // The byte `ahead` places past the next one, reading more of the source
  // as needed, without taking it; -1 beyond the end of the input.
  int peek(std::size_t ahead);
  // Takes `count` bytes that peek has seen.
  void take(std::size_t count);
  void skipSpace();

  ByteSource& source_;
  // Bytes read from the source and not yet taken: pending_[start_...].
  std::string pending_;
  std::size_t start_ = 0;
  // The source has ended (or failed); it is not asked again.
  bool ended_ = false;
};

}  // namespace trajecta

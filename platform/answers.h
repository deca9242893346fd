// The operator's typed answers: words and numbers read from a byte stream
// (the standard input) the way scanf's "%s" and "%f" read them, the same on
// every system and in every locale.
#pragma once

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
  // and an exponent; `value` becomes the nearest float (an infinity beyond
  // the float range). False, `value` untouched, when no number stands
  // there; text that is not a number stays pending, so later reads fail too.
  bool readNumber(float& value);

 private:
  ByteSource& source_;
  // Implementation state (buffer, look-ahead) as the implementation needs.
};

}  // namespace trajecta

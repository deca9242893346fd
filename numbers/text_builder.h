// Text put together in place, in a room that its writer has made large
// enough: the pieces every writer's text is made of (texts, characters,
// numbers by our own formatter). Each format derives its own builder and
// adds only what is its own: the script's texts in their stored form, the
// DXF's values each on a line, the page's coordinates, a note's cutting
// short.
#pragma once

#include <cstddef>
#include <cstring>

#include "numbers/number_format.h"

namespace trajecta {

// `Self` is the format's own builder, which every piece gives back so that
// its own pieces chain with these.
template <class Self>
class TextBuilder {
 public:
  explicit TextBuilder(char* room) : text_(room) {}

  // A text, its terminator left out.
  template <std::size_t N>
  Self& put(const char (&s)[N]) {
    return self().put(s, long(N - 1));
  }
  Self& put(const char* s, long size) {
    std::memcpy(text_ + size_, s, std::size_t(size));
    size_ += size;
    return self();
  }
  Self& put(char c) {
    text_[size_++] = c;
    return self();
  }
  // `value` as formatFixed writes it.
  // REQUIRES: room for kFixedTextSize more bytes.
  Self& fixed(double value, int decimals) {
    size_ += formatFixed(value, decimals, text_ + size_);
    return self();
  }
  // `value` as formatInteger writes it, zero-filled to `minDigits`.
  // REQUIRES: room for kIntegerTextSize more bytes.
  Self& integer(long long value, int minDigits = 0) {
    size_ += formatInteger(value, minDigits, text_ + size_);
    return self();
  }
  // The finite `value` as formatShortest writes it.
  // REQUIRES: room for kShortestTextSize more bytes.
  Self& shortest(double value) {
    size_ += formatShortest(value, text_ + size_);
    return self();
  }

  // The bytes put together so far, and where the next one goes.
  long size() const { return size_; }
  char* end() { return text_ + size_; }
  // Counts `size` bytes written at end() by other means.
  void grow(long size) { size_ += size; }

 protected:
  Self& self() { return static_cast<Self&>(*this); }

  char* text_;
  long size_ = 0;
};

}  // namespace trajecta

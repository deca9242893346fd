// The page's text put together in place: the figures as the summary
// writes them, the drawing's coordinates as SVG has them.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "numbers/number_format.h"

namespace trajecta::html {

// The page's text put together in place, in a room made large enough
// for it.
class PageText {
 public:
  explicit PageText(char* text) : text_(text) {}

  template <std::size_t N>
  PageText& put(const char (&s)[N]) {
    return put(s, long(N - 1));
  }
  PageText& put(const char* s, long size) {
    std::memcpy(text_ + size_, s, std::size_t(size));
    size_ += size;
    return *this;
  }
  PageText& put(char c) {
    text_[size_++] = c;
    return *this;
  }
  // `value` as the script writes it, with `decimals`, without the zeros
  // at its end: the coordinates of the SVG.
  PageText& number(double value, int decimals) {
    int n = formatFixed(value, decimals, text_ + size_);
    if (std::memchr(text_ + size_, '.', std::size_t(n)) != nullptr) {
      while (text_[size_ + n - 1] == '0') --n;
      if (text_[size_ + n - 1] == '.') --n;
    }
    size_ += n;
    return *this;
  }
  // Two numbers of a path, parted as SVG allows: a minus sign parts them
  // by itself.
  PageText& pair(double h, double v, int decimals = 2) {
    number(h, decimals);
    if (!std::signbit(roundedFixed(v, decimals))) put(' ');
    return number(v, decimals);
  }
  // `value` with `decimals`, its zeros kept: the figures as the summary
  // shows them.
  PageText& fixed(double value, int decimals) {
    size_ += formatFixed(value, decimals, text_ + size_);
    return *this;
  }
  PageText& integer(long long value) {
    size_ += formatInteger(value, 0, text_ + size_);
    return *this;
  }
  long size() const { return size_; }
  char* end() { return text_ + size_; }
  void grow(long size) { size_ += size; }

 private:
  char* text_;
  long size_ = 0;
};

}  // namespace trajecta::html

// The page's text put together in place: the figures as the summary
// writes them, the drawing's coordinates as SVG has them.
#pragma once

#include <cmath>
#include <cstring>

#include "numbers/number_format.h"
#include "numbers/text_builder.h"

namespace trajecta::html {

// The page's text, in a room made large enough for it.
class PageText : public TextBuilder<PageText> {
 public:
  using TextBuilder::TextBuilder;

  // A text up to its terminator.
  PageText& text(const char* s) { return put(s, long(std::strlen(s))); }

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
};

}  // namespace trajecta::html

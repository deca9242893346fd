#include "platform/text_io.h"

#include <cstring>

namespace trajecta {

namespace {
constexpr int kCtrlZ = 0x1A;
}

int TextInput::peek() {
  if (ended_) return -1;
  if (pos_ == size_) {
    long got = source_.read(buffer_, long(sizeof buffer_));
    if (got <= 0) {
      ended_ = true;
      return -1;
    }
    size_ = got;
    pos_ = 0;
  }
  int c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return c;
}

int TextInput::next() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

bool TextInput::readLine(char* line) {
  // Straight from the buffer while the longest line, every character a
  // CR LF, is surely in it; the same rules as below.
  if (!ended_ && size_ - pos_ > 2 * kMaxLine + 1) {
    const char* p = buffer_ + pos_;
    int count = 0;
    while (count < kMaxLine) {
      char c = *p;
      if (c == kCtrlZ) {
        ended_ = true;
        break;
      }
      ++p;
      if (c == '\r' && *p == '\n') c = *p++;
      line[count++] = c;
      if (c == '\n') break;
    }
    pos_ = p - buffer_;
    if (count == 0) return false;
    line[count] = '\0';
    return true;
  }
  int count = 0;
  while (count < kMaxLine) {
    int c = next();
    if (c < 0) break;
    if (c == '\r' && peek() == '\n') c = next();
    line[count++] = char(c);
    if (c == '\n') break;
  }
  if (count == 0) return false;
  line[count] = '\0';
  return true;
}

void TextOutput::write(const char* text, long size) {
  while (size > 0) {
    // Copy up to the next line feed in one piece, then put CR LF.
    const void* lf = std::memchr(text, '\n', size_t(size));
    long run = lf != nullptr ? long(static_cast<const char*>(lf) - text) : size;
    while (run > 0) {
      if (used_ == long(sizeof buffer_)) flush();
      long room = long(sizeof buffer_) - used_;
      long n = run < room ? run : room;
      std::memcpy(buffer_ + used_, text, size_t(n));
      used_ += n;
      text += n;
      size -= n;
      run -= n;
    }
    if (lf != nullptr) {
      put('\r');
      put('\n');
      ++text;
      --size;
    }
  }
}

bool TextOutput::flush() {
  if (used_ > 0 && !sink_.write(buffer_, used_)) failed_ = true;
  used_ = 0;
  return !failed_;
}

long MemorySource::read(char* buffer, long size) {
  long n = size < long(bytes_.size()) ? size : long(bytes_.size());
  std::memcpy(buffer, bytes_.data(), size_t(n));
  bytes_.remove_prefix(size_t(n));
  return n;
}

}  // namespace trajecta

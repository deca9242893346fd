#include "platform/text_io.h"

#include <cstring>

namespace trajecta {

namespace {
constexpr int kCtrlZ = 0x1A;
}

int TextInput::peek() {
  if (pos_ == size_ && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

bool TextInput::fill() {
  if (ended_) return false;
  long got = source_.read(buffer_, long(sizeof buffer_));
  if (got <= 0) {
    ended_ = true;
    failed_ = got < 0;
    return false;
  }
  // A Ctrl+Z ends the input: the buffer is cut short before it, once, so
  // that no line needs to look for one.
  if (const void* z = std::memchr(buffer_, kCtrlZ, size_t(got))) {
    got = long(static_cast<const char*>(z) - buffer_);
    ended_ = true;
  }
  size_ = got;
  pos_ = 0;
  return got > 0;
}

int TextInput::next() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

bool TextInput::readLine(char* line) {
  // Most lines lie whole in the buffer: those are found and copied at once.
  // The LF must come early enough for the line to end at it: as the 98th
  // character at the latest, a CR before it not counted.
  if (size_ - pos_ > kMaxLine) {
    const char* p = buffer_ + pos_;
    const void* lf = std::memchr(p, '\n', kMaxLine + 1);
    if (lf != nullptr) {
      int at = int(static_cast<const char*>(lf) - p);
      bool cr = at > 0 && p[at - 1] == '\r';
      int kept = cr ? at - 1 : at;  // characters before the LF
      if (kept < kMaxLine) {
        std::memcpy(line, p, size_t(kept));
        line[kept] = '\n';
        line[kept + 1] = '\0';
        lineSize_ = kept + 1;
        pos_ += at + 1;
        return true;
      }
    }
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
  lineSize_ = count;
  return true;
}

void TextOutput::write(const char* text, long size) {
  while (size > 0) {
    long piece = size < kMaxReserve / 2 ? size : kMaxReserve / 2;
    commit(storeLines(text, piece, reserve(2 * piece)));
    text += piece;
    size -= piece;
  }
}

void TextOutput::writeStored(const char* text, long size) {
  if (size <= kMaxReserve) {
    std::memcpy(reserve(size), text, std::size_t(size));
    commit(size);
    return;
  }
  flush();
  if (size > 0 && !sink_.write(text, size)) failed_ = true;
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

// Text files as the converter reads and writes them, the same bytes on every
// system: lines of at most 98 characters, CR LF on disk, Ctrl+Z as the end.
#pragma once

#include <string>
#include <string_view>

namespace trajecta {

// Where a TextInput takes its bytes from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `size` bytes of `buffer`; gives the count, 0 at the end of
  // the input, a negative number on a read error.
  virtual long read(char* buffer, long size) = 0;
};

// Where a TextOutput puts its bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Stores all `size` bytes; false when they could not all be stored.
  virtual bool write(const char* data, long size) = 0;
  // Stores a file name in the system's own encoding. A sink that converts
  // its texts for showing (the console) shows a name as a name; every
  // other sink stores its bytes as write does.
  virtual bool writeName(const char* name, long size) { return write(name, size); }
};

// Reads lines by the control program's text rules. Buffered: the source is
// asked for one large block at a time.
class TextInput {
 public:
  // The longest line read at once; a longer line arrives in pieces.
  static constexpr int kMaxLine = 98;

  explicit TextInput(ByteSource& source) : source_(source) {}
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Reads the next line into `line` and terminates it. The line stops after
  // a line feed, which it keeps, after the 98th character, or at the end of
  // the input. A CR right before a LF is dropped and not counted; Ctrl+Z
  // (0x1A) ends the input for good; a read error counts as the end.
  // Gives false, leaving `line` untouched, when the input ends before a
  // first character.
  // REQUIRES: `line` has room for kMaxLine + 1 characters.
  bool readLine(char* line);
  // The length of the line that readLine last gave, its line feed counted:
  // a line may hold NUL bytes of its own before its terminator.
  int lineSize() const { return lineSize_; }
  // True when the input ended by a read error, not at its end.
  bool failed() const { return failed_; }

 private:
  // The next byte of the input, or -1 once it has ended.
  int next();
  // The byte that next() would give, without taking it.
  int peek();
  // Refills the empty buffer; false once the input has ended.
  bool fill();

  ByteSource& source_;
  char buffer_[1 << 16];
  long size_ = 0;
  long pos_ = 0;
  bool ended_ = false;  // nothing more is read; what the buffer holds is the rest
  bool failed_ = false;
  int lineSize_ = 0;
};

// Copies `size` bytes of `text` to `out` in their stored form, a CR put
// before every LF; gives the count written.
// REQUIRES: `out` has room for 2 * size bytes.
// Inline, so that a record's template texts are stored as constants.
inline long storeLines(const char* text, long size, char* out) {
  long n = 0;
  for (long k = 0; k < size; ++k) {
    if (text[k] == '\n') out[n++] = '\r';
    out[n++] = text[k];
  }
  return n;
}

// Writes text with every LF stored as CR LF. Buffered: the sink is given one
// large block at a time; the first failed store is remembered.
class TextOutput {
 public:
  explicit TextOutput(ByteSink& sink) : sink_(sink) {}
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

  // Appends `size` bytes of `text`.
  void write(const char* text, long size);
  void write(std::string_view text) { write(text.data(), long(text.size())); }
  // Appends `size` bytes that are already in their stored form: a short
  // text through the buffer, a long one to the sink at once, after what is
  // buffered.
  void writeStored(const char* text, long size);
  // Hands everything buffered to the sink; false when any store so far failed.
  bool flush();
  // True when a store has failed.
  bool failed() const { return failed_; }

 private:
  // Room for `size` bytes of stored text at the end of the buffer, to be
  // written there in place and then added by commit(); what reserve() gives
  // stays valid until the next call of any other member.
  // REQUIRES: size <= kMaxReserve.
  char* reserve(long size) {
    if (long(sizeof buffer_) - used_ < size) flush();
    return buffer_ + used_;
  }
  // Adds the first `size` bytes written at reserve()'s place.
  // REQUIRES: size no more than was reserved.
  void commit(long size) { used_ += size; }
  static constexpr long kMaxReserve = 1 << 12;

  ByteSink& sink_;
  char buffer_[1 << 16];
  long used_ = 0;
  bool failed_ = false;
};

// A ByteSource over bytes held in memory (for tests and tools).
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  long read(char* buffer, long size) override;

 private:
  std::string_view bytes_;
};

// A ByteSink that keeps every byte in memory (for tests and tools).
class MemorySink : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    bytes.append(data, size_t(size));
    return true;
  }
  std::string bytes;
};

}  // namespace trajecta

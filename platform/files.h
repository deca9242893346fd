// Files opened by name, read and written in whole blocks, in binary; the
// text rules are TextInput's and TextOutput's, the same on every system.
// Names are in the system's encoding: on POSIX bytes as given, on Windows
// UTF-8.
#pragma once

#include "platform/text_io.h"

namespace trajecta {

class File : public ByteSource, public ByteSink {
 public:
  // How an opening for writing ended.
  enum Opened { kOpened, kFailed, kSameFile };

  File() = default;
  ~File() override { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file for reading; false when it cannot be opened or
  // cannot be read as a file (a directory, for instance).
  bool openForReading(const char* name);
  // Opens `name` for writing, creating it or emptying it. When `keep` is
  // open and `name` is that very file (by its identity on disk, whatever
  // the name: a link or another spelling), gives kSameFile and leaves the
  // file untouched.
  Opened openForWriting(const char* name, const File* keep);

  long read(char* buffer, long size) override;
  bool write(const char* data, long size) override;
  // Closes the file; false when closing failed. Closing a closed file does
  // nothing and succeeds.
  bool close();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace trajecta

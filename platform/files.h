// Files opened by name, read and written in whole blocks, in binary; the
// text rules are TextInput's and TextOutput's, the same on every system.
// Names are in the system's encoding: on POSIX bytes as given, on Windows
// UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_io.h"

namespace trajecta {

// A file's identity on disk, whatever the name it is reached by (a link,
// another spelling, other letter case where the system ignores it).
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned long long index = 0;
  bool operator==(const FileIdentity&) const = default;
};

class OutputFile;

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

  // The identity of the open file; false when it cannot be told.
  bool identify(FileIdentity& identity) const;

  // Opens a scratch file of the program's own: nameless to everyone else,
  // empty, for reading and writing, and gone when it is closed (or the
  // program ends). False when none can be made.
  bool openScratch();
  // Reads and writes on from `offset` bytes into the file.
  bool seek(long long offset);

  long read(char* buffer, long size) override;
  bool write(const char* data, long size) override;
  // Closes the file; false when closing failed. Closing a closed file does
  // nothing and succeeds.
  bool close();

 private:
  friend class OutputFile;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// What a name stands for on disk.
enum class PathKind { kMissing, kRegular, kDirectory, kOther, kUnknown };
// kOther is anything else that exists (a FIFO, a device); kUnknown a name
// that cannot be looked at (no permission on the way to it).
PathKind pathKind(const char* name);

// Where the file name of `path` begins: after its last directory
// separator ("/"; on Windows also "\\" and a drive's ":").
std::size_t fileNameStart(std::string_view path);
// `name` in `directory`.
std::string joinPath(const std::string& directory, const std::string& name);
// Makes `path` a directory, with every directory above it that is
// missing; true when it is one afterwards.
bool makeDirectories(const std::string& path);

// An output written so that its name never holds half of it. An existing
// regular file, or none, is written to a temporary file beside it, which
// commit() renames over the name: a failed or interrupted run leaves the
// old file as it was (the temporary file is removed, on the signals that
// end a program too). Anything else (a device, a FIFO) is written in
// place.
class OutputFile : public ByteSink {
 public:
  enum Opened { kOpened, kFailed, kSameFile };

  OutputFile() = default;
  ~OutputFile() override { abandon(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Prepares to write `name`; kSameFile, touching nothing, when `name` is
  // the file `keep` (the control program) by its identity; kFailed when it
  // cannot be written (a directory, an existing file its user may not
  // write, no temporary file to be made beside it).
  Opened open(const char* name, const File& keep);
  bool write(const char* data, long size) override;
  // Puts what was written under the name; false, the old file left as it
  // was, when it cannot.
  bool commit();
  // Removes the temporary file, if any; the name keeps what it held.
  void abandon();
  // The identity of the file under the name once committed.
  bool identify(FileIdentity& identity) const;

 private:
  File file_;
  std::string name_;
  std::string temporary_;  // empty when written in place
  int cleanup_ = -1;       // the temporary file's place among those removed on a signal
};

}  // namespace trajecta

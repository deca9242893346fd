// Files in a WASI module, which the page runs with no file system: the
// module is given its program in memory and gives its outputs back the
// same way, so that no name opens, no scratch file is made (the lists
// that would spill to one stay in memory), and nothing is written by name.
#include "platform/files.h"

namespace trajecta {

bool File::openForReading(const char*) { return false; }
File::Opened File::openForWriting(const char*, const File*) { return kFailed; }
bool File::identify(FileIdentity&) const { return false; }
bool File::openScratch() { return false; }
bool File::seek(long long) { return false; }
long File::read(char*, long) { return -1; }
bool File::write(const char*, long) { return false; }
bool File::close() {
  fd_ = -1;
  return true;
}

PathKind pathKind(const char*) { return PathKind::kMissing; }
bool makeDirectories(const std::string&) { return false; }

OutputFile::Opened OutputFile::open(const char*, const File&) { return kFailed; }
bool OutputFile::write(const char*, long) { return false; }
bool OutputFile::commit() { return false; }
void OutputFile::abandon() { cleanup_ = -1; }
bool OutputFile::identify(FileIdentity&) const { return false; }

}  // namespace trajecta

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace trajecta {

namespace {

// Opened without waiting (a FIFO with no one at its other end would hold
// the open forever); the descriptor then blocks as usual.
int openNow(const char* name, int flags) {
  int fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

bool File::openForReading(const char* name) {
  close();
  int fd = openNow(name, O_RDONLY);
  if (fd < 0) return false;
  // Only a regular file can be read as a control program: a directory, a
  // FIFO or a device (one that never ends, such as /dev/zero) cannot.
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

File::Opened File::openForWriting(const char* name, const File* keep) {
  close();
  // Opened without truncation first, so that the file can be told apart
  // from `keep` before a byte of it is lost.
  // A FIFO that no one reads fails at once instead of waiting.
  int fd = openNow(name, O_WRONLY | O_CREAT);
  if (fd < 0) return kFailed;
  struct stat mine;
  if (::fstat(fd, &mine) != 0 || S_ISDIR(mine.st_mode)) {
    ::close(fd);
    return kFailed;
  }
  struct stat theirs;
  if (keep != nullptr && keep->fd_ >= 0 && ::fstat(keep->fd_, &theirs) == 0 &&
      theirs.st_dev == mine.st_dev && theirs.st_ino == mine.st_ino) {
    ::close(fd);
    return kSameFile;
  }
  // An empty file is not truncated: on some file systems (ext4) a
  // truncation to zero makes the close start writing the whole new text
  // out at once, a tenth of a second for a large script.
  if (S_ISREG(mine.st_mode) && mine.st_size > 0 && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return kFailed;
  }
  fd_ = fd;
  return kOpened;
}

long File::read(char* buffer, long size) {
  if (fd_ < 0) return -1;
  for (;;) {
    ssize_t got = ::read(fd_, buffer, size_t(size));
    if (got < 0 && errno == EINTR) continue;
    return long(got);
  }
}

bool File::write(const char* data, long size) {
  if (fd_ < 0) return false;
  while (size > 0) {
    ssize_t put = ::write(fd_, data, size_t(size));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= long(put);
  }
  return true;
}

bool File::close() {
  if (fd_ < 0) return true;
  int result = ::close(fd_);
  fd_ = -1;
  return result == 0;
}

}  // namespace trajecta

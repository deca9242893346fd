#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/signals_posix.h"

namespace trajecta {

namespace {

// Opened without waiting (a FIFO with no one at its other end would hold
// the open forever); the descriptor then blocks as usual.
int openNow(const char* name, int flags) {
  int fd = ::open(name, flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// The temporary files being written, removed by the signals that end the
// program before they are renamed. Plain arrays: a signal handler reads
// them.
constexpr int kCleanups = 8;
char gCleanupNames[kCleanups][PATH_MAX];
volatile sig_atomic_t gCleanupUsed[kCleanups];
// SIGPIPE among them: a message to a standard error whose reader has gone
// ends the program while an output is being written.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

extern "C" void removeAndEnd(int signal) {
  for (int k = 0; k < kCleanups; ++k)
    if (gCleanupUsed[k]) ::unlink(gCleanupNames[k]);
  endAsByDefault(signal);
}

// Notes `name` to be removed on a signal; gives its place, or -1 when it
// cannot be noted (it is then only removed as the program goes on).
// REQUIRES: the ending signals blocked.
int noteCleanup(const std::string& name) {
  static bool installed = [] {
    struct sigaction handler;
    std::memset(&handler, 0, sizeof handler);
    handler.sa_handler = removeAndEnd;
    sigemptyset(&handler.sa_mask);
    for (int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
    for (int signal : kEndingSignals) {
      struct sigaction previous;
      sigaction(signal, nullptr, &previous);
      // A signal the program was started to ignore stays ignored.
      if (previous.sa_handler != SIG_IGN) sigaction(signal, &handler, nullptr);
    }
    // A file grown past the size limit fails its write instead of ending
    // the program, so that the output is given up as for a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)installed;
  if (name.size() >= PATH_MAX) return -1;
  for (int k = 0; k < kCleanups; ++k) {
    if (gCleanupUsed[k]) continue;
    std::memcpy(gCleanupNames[k], name.c_str(), name.size() + 1);
    gCleanupUsed[k] = 1;
    return k;
  }
  return -1;
}

void forgetCleanup(int& place) {
  if (place >= 0) gCleanupUsed[place] = 0;
  place = -1;
}

// The mode a new file gets: what the user's umask lets through of 0666.
mode_t newFileMode() {
  static const mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mode_t(0666 & ~mask);
  }();
  return mode;
}

// The name that a dangling link leads to, through links to links (as many
// as the system follows); `name` itself when it is no link.
std::string danglingTarget(std::string name) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    char target[PATH_MAX];
    ssize_t length = ::readlink(name.c_str(), target, sizeof target);
    if (length <= 0 || length == ssize_t(sizeof target)) return name;
    std::string to(target, std::size_t(length));
    name = to[0] == '/' ? to : name.substr(0, fileNameStart(name)) + to;
  }
  return name;
}

FileIdentity identityOf(const struct stat& info) {
  return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace

bool File::identify(FileIdentity& identity) const {
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return false;
  identity = identityOf(info);
  return true;
}

PathKind pathKind(const char* name) {
  struct stat info;
  if (::stat(name, &info) != 0) return errno == ENOENT || errno == ENOTDIR ? PathKind::kMissing : PathKind::kUnknown;
  if (S_ISREG(info.st_mode)) return PathKind::kRegular;
  return S_ISDIR(info.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

bool makeDirectories(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return pathKind(path.c_str()) == PathKind::kDirectory;
}

OutputFile::Opened OutputFile::open(const char* name, const File& keep) {
  abandon();
  name_ = name;
  struct stat info;
  bool exists = ::stat(name, &info) == 0;
  if (!exists && errno != ENOENT) return kFailed;
  if (exists && S_ISDIR(info.st_mode)) return kFailed;
  if (exists) {
    FileIdentity kept;
    if (keep.identify(kept) && kept == identityOf(info)) return kSameFile;
  }
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a FIFO: written in place, and never emptied or replaced.
    int fd = openNow(name, O_WRONLY);
    if (fd < 0) return kFailed;
    file_.fd_ = fd;
    return kOpened;
  }
  // A file its user may not write is not replaced either, though the
  // directory would let the rename through: it fails as an opening for
  // writing fails (and as the replacing fails on Windows).
  if (exists && ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) return kFailed;
  // A link is followed: the file it names is the one replaced, or made
  // when the link leads nowhere yet.
  if (exists) {
    char real[PATH_MAX];
    if (::realpath(name, real) != nullptr) name_ = real;
  } else {
    name_ = danglingTarget(name_);
  }
  // Hidden beside the output, and within any file system's 255 bytes of a
  // name however long the output's.
  std::size_t start = fileNameStart(name_);
  std::string temporary = name_.substr(0, start) + "." + name_.substr(start, 200) + ".XXXXXX";
  // No ending signal between the making of the file and its noting.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int signal : kEndingSignals) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  int fd = ::mkstemp(temporary.data());
  int place = fd >= 0 ? noteCleanup(temporary) : -1;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) return kFailed;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fchmod(fd, exists ? (info.st_mode & 07777) : newFileMode());
  file_.fd_ = fd;
  temporary_ = temporary;
  cleanup_ = place;
  return kOpened;
}

bool OutputFile::write(const char* data, long size) { return file_.write(data, size); }

bool OutputFile::commit() {
  bool closed = file_.close();
  if (temporary_.empty()) return closed;
  bool done = closed && ::rename(temporary_.c_str(), name_.c_str()) == 0;
  if (!done) ::unlink(temporary_.c_str());
  temporary_.clear();
  forgetCleanup(cleanup_);
  return done;
}

void OutputFile::abandon() {
  file_.close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  forgetCleanup(cleanup_);
}

bool OutputFile::identify(FileIdentity& identity) const {
  struct stat info;
  if (::stat(name_.c_str(), &info) != 0) return false;
  identity = identityOf(info);
  return true;
}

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

bool File::openScratch() {
  close();
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/trajecta-XXXXXX";
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::unlink(name.c_str());  // nameless from now on: gone with its descriptor
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  fd_ = fd;
  return true;
}

bool File::seek(long long offset) { return fd_ >= 0 && ::lseek(fd_, off_t(offset), SEEK_SET) == off_t(offset); }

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

/*
 * Runs a program as a child process in a scratch directory and gathers into an Outcome what it
 * wrote, how it ended, its peak memory and whether it left the terminal's mode as it was. TempDir
 * makes and removes the directory, whose work part is where the program runs. run() prepares the
 * environment, arguments and descriptors, forks, and then turns a single loop that feeds the
 * input, advances the steps and drains the pipes until both have closed and the child is reaped,
 * or the deadline passes. The steps are matched against the standard output gathered in earlier
 * rounds. A user of uid_t(-1), which userForPermissions gives when not root, means that run()
 * changes no user.
 */
#include "tests/e2e/driver.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace trajecta::e2e {

namespace fs = std::filesystem;

TempDir::TempDir(Access access) {
  std::string pattern = (fs::temp_directory_path() / "trajecta-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  work_ = root_ + "/work";
  fs::create_directory(work_);
  if (access == Access::kAnyone) {
    // mkdtemp makes the directory for its owner alone (0700), so another user could not even pass
    // through it to work_. With these bits the root is 0755: others may enter and read, but create
    // files only in work_.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(work_, fs::perms::all);
  }
}

TempDir::~TempDir() {
  std::error_code ignored;
  // A test may have taken permissions away; give them back to remove all.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // Symbolic links are left out because is_directory and permissions both follow them, which
    // would change the mode of a target that may lie outside this tree. The mode is mended before
    // the iterator's next increment, which is when it opens the directory.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::remove_all(root_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(path(name), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path(name));
}

// A file that cannot be opened reads as an empty string, not as an error, so a caller that must
// tell the two apart needs exists() too.
std::string TempDir::read(const std::string& name) const {
  std::ifstream file(path(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool TempDir::exists(const std::string& name) const {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link counts as existing. So does a path
  // whose status cannot be had for some reason other than absence, since its type is then none.
  return fs::symlink_status(path(name), ignored).type() != fs::file_type::not_found;
}

std::string TempDir::runnable(const std::string& program) const {
  // The copy goes beside the work directory, not into it, so it does not turn up among the files
  // the program works on.
  std::string copy = root_ + "/" + fs::path(program).filename().string();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  return copy;
}

// Sets `user` and returns "" when tests can go ahead, else the reason they cannot. The trial runs
// in a child because a process that has given up root by setuid cannot take it back.
std::string userForPermissions(uid_t& user, const std::string& program) {
  if (::geteuid() != 0) {
    user = uid_t(-1);
    return "";
  }
  user = 65534;  // nobody
  const std::string directory = fs::path(program).parent_path().string();
  pid_t pid = ::fork();
  if (pid == 0) {
    // access() asks as the real user, which setuid has made nobody too.
    if (::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(1);
    // Status 2 sets a program out of reach apart from status 1, a failed change of user; the
    // parent picks its message by it.
    if (::access(directory.c_str(), X_OK) != 0 || ::access(program.c_str(), X_OK) != 0) ::_exit(2);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
    return "nobody cannot run " + program + " (a directory on the way is closed to it)";
  return "root cannot become nobody here";
}

Step awaitThenKey(std::string awaited, std::string keys) {
  Step step;
  step.awaited = std::move(awaited);
  step.keys = std::move(keys);
  return step;
}

namespace {

using Clock = std::chrono::steady_clock;

bool sameMode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what is there; false once the other end has closed.
bool drain(int fd, std::string* into) {
  // Reads until the descriptor has nothing more, so it must be non-blocking: EAGAIN is the way out
  // while the other end is still open.
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      if (into != nullptr) into->append(buffer, std::size_t(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return true;
    return false;  // End of file, or EIO from a terminal with no one left.
  }
}

// For the child between fork and exec. _exit skips the exit handlers and stream buffers copied
// from the parent; the message reaches the parent's error pipe only once dup2 has put it in place.
[[noreturn]] void failInChild(const char* what) {
  std::fprintf(stderr, "e2e driver: %s: %s\n", what, std::strerror(errno));
  ::_exit(127);
}

// The primary group of `user`, looked up before the fork (the lookup is no
// call for a child); the number of the user when there is no entry.
gid_t groupOf(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::string buffer(16384, '\0');
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_gid;
  }
  return gid_t(user);
}

// The driver's environment with LC_ALL set to `locale`, made before the
// fork; `pointers` ends with the null pointer that execve wants.
struct Environment {
  std::vector<std::string> entries;
  std::vector<char*> pointers;
};
void makeEnvironment(const std::string& locale, Environment& env) {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "LC_ALL=", 7) != 0) env.entries.emplace_back(*entry);
  }
  env.entries.push_back("LC_ALL=" + locale);
  // The pointers are taken only when all entries are in: a later push_back could move the strings
  // and leave earlier pointers dangling.
  for (std::string& entry : env.entries) env.pointers.push_back(entry.data());
  env.pointers.push_back(nullptr);
}

}  // namespace

Outcome run(const std::string& program, const TempDir& dir, const Options& options) {
  Outcome outcome;
  ::signal(SIGPIPE, SIG_IGN);
  const bool otherUser = options.user != uid_t(-1);
  const gid_t group = otherUser ? groupOf(options.user) : gid_t(-1);
  Environment env;
  makeEnvironment(options.locale, env);
  // The argument vector, made before the fork as the environment is.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int master = -1, slave = -1;
  termios before{};
  if (options.terminal == Terminal::kPseudo) {
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
      throw std::runtime_error("openpty failed");
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    // drain() reads the master in every round and would block there whenever the terminal has
    // nothing to show.
    setNonBlocking(master);
    ::tcgetattr(slave, &before);
  }

  // The whole input at the start goes into a file or a pipe; a pipe gets
  // the steps' input later.
  std::string pendingInput = options.stdinBytes;
  int inFile = -1, inPipe[2] = {-1, -1};
  if (options.input == Input::kFile) {
    std::string name = dir.root() + "/stdin";
    inFile = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (inFile < 0 || ::write(inFile, pendingInput.data(), pendingInput.size()) !=
                          ssize_t(pendingInput.size())) {
      throw std::runtime_error("cannot write the standard input file");
    }
    ::lseek(inFile, 0, SEEK_SET);
    // The file already holds the whole input, so nothing is left for the loop to feed.
    pendingInput.clear();
  } else if (::pipe2(inPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  int outPipe[2], errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // With the reading end gone, the program's writes to standard error fail with EPIPE or raise
  // SIGPIPE. The -1 keeps the loop from waiting for that pipe.
  if (options.errorClosed) {
    ::close(errPipe[0]);
    errPipe[0] = -1;
  }

  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // A session of its own: no terminal, or the pseudo-terminal as its
    // controlling terminal, never the terminal of whoever runs the tests.
    if (::setsid() < 0) failInChild("setsid");
    // Only a session leader without a controlling terminal can take one, so this has to follow
    // setsid.
    if (slave >= 0 && ::ioctl(slave, TIOCSCTTY, 0) != 0) failInChild("TIOCSCTTY");
    // The copies dup2 makes do not carry close-on-exec, so just these three descriptors outlive
    // execve, while the originals close.
    if (::dup2(inFile >= 0 ? inFile : inPipe[0], STDIN_FILENO) < 0 ||
        ::dup2(outPipe[1], STDOUT_FILENO) < 0 || ::dup2(errPipe[1], STDERR_FILENO) < 0) {
      failInChild("dup2");
    }
    if (::chdir(dir.work().c_str()) != 0) failInChild("chdir");
    if (otherUser) {
      // No supplementary groups, where a user namespace allows setting them
      // at all; the group and the user must change.
      if (::setgroups(0, nullptr) != 0 && errno != EPERM) failInChild("setgroups");
      // The group goes first: after setuid to an ordinary user the process may no longer change
      // its group.
      if (::setgid(group) != 0) failInChild("setgid");
      if (::setuid(options.user) != 0) failInChild("setuid");
    }
    if (options.fileSizeLimit >= 0) {
      rlimit limit{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) failInChild("setrlimit");
    }
    // Ignored signals stay ignored across execve, so without this the program would inherit the
    // driver's ignored SIGPIPE. The signal mask below is inherited in the same way.
    for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) ::signal(s, SIG_DFL);
    if (options.ignoreFileSizeSignal) ::signal(SIGXFSZ, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(program.c_str(), argv.data(), env.pointers.data());
    failInChild("exec");
  }

  // The parent must let go of the child's ends: while it held a writing end itself, the output
  // pipes would never report end of file.
  if (inFile >= 0) ::close(inFile);
  if (inPipe[0] >= 0) ::close(inPipe[0]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  int in = inPipe[1];
  if (in >= 0) setNonBlocking(in);
  int out = outPipe[0], err = errPipe[0];
  setNonBlocking(out);
  if (err >= 0) setNonBlocking(err);

  const auto deadline = Clock::now() + std::chrono::milliseconds(options.timeoutMs);
  std::size_t step = 0;
  // Each search starts behind the last match, so a text awaited twice must appear twice. For "Go?"
  // awaited by two steps and output "Go?Go?", the first matches at 0 and sets this to 3, and the
  // second matches at 3.
  std::size_t searchFrom = 0;
  bool textSeen = false;  // The text of `step` has appeared; its action is due.
  bool exited = false;
  int waitStatus = 0;
  rusage usage{};
  std::size_t inputSteps = 0;  // Steps whose input has been queued.

  // Closing the pipe is what gives the program its end of file, so it waits until nothing is
  // pending and no step still to be reached brings input.
  auto closeInputWhenDone = [&] {
    bool moreToCome = false;
    for (std::size_t i = inputSteps; i < options.steps.size(); ++i) {
      moreToCome |= !options.steps[i].input.empty();
    }
    if (in >= 0 && pendingInput.empty() && !moreToCome && !options.inputStaysOpen) {
      ::close(in);
      in = -1;
    }
  };

  // The exit alone does not end the loop, since output may still be in the pipes; nor does their
  // closing, since the status is still to be collected.
  while (out >= 0 || err >= 0 || !exited) {
    if (Clock::now() > deadline) {
      if (!exited) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &waitStatus, 0, &usage);
        exited = true;
        outcome.timedOut = true;
      }
      break;
    }

    // Feed the standard input.
    if (in >= 0 && !pendingInput.empty()) {
      ssize_t put = ::write(in, pendingInput.data(), pendingInput.size());
      // A pipe may take only part: if 4096 of 10000 bytes go in, 5904 stay for later rounds.
      if (put > 0) pendingInput.erase(0, std::size_t(put));
      if (put < 0 && errno != EAGAIN && errno != EINTR) {
        pendingInput.clear();  // The program has closed its end.
      }
    }
    if (in >= 0) closeInputWhenDone();

    // Advance the dialogue.
    while (step < options.steps.size()) {
      // Several steps may pass in one round; the first that is not ready breaks off, and the order
      // is kept.
      const Step& s = options.steps[step];
      if (!textSeen) {
        std::size_t at = outcome.out.find(s.awaited, searchFrom);
        if (at == std::string::npos) break;
        searchFrom = at + s.awaited.size();
        outcome.outAtStep.push_back(outcome.out.size());
        outcome.stepsReached = step + 1;
        // Remembered across rounds, so a step held up below by `until` or the key wait is not
        // matched again and its input is not queued twice.
        textSeen = true;
        if (!s.input.empty()) pendingInput += s.input;
        inputSteps = step + 1;
      }
      // Once the program has exited the condition is no longer waited for, so the remaining steps
      // can run out.
      if (s.until && !exited && !s.until()) break;  // Not yet.
      bool acts = !s.keys.empty() || s.signal != 0;
      if (acts) {
        bool needsTerminal = s.atKeyWait || !s.keys.empty();
        // With the program gone, or no terminal for a step that needs one, the action is dropped
        // and noted as false, and the dialogue moves on.
        if (exited || (needsTerminal && master < 0)) {
          outcome.keyAwaited.push_back(false);
        } else {
          termios now{};
          // Canonical mode switched off is taken as the sign that the program is reading single
          // keys; until then the step is tried again each round.
          if (s.atKeyWait && (::tcgetattr(slave, &now) != 0 || (now.c_lflag & ICANON) != 0)) {
            break;  // Not yet.
          }
          outcome.keyAwaited.push_back(true);
          if (s.signal != 0) {
            ::kill(pid, s.signal);
          } else if (::write(master, s.keys.data(), s.keys.size()) != ssize_t(s.keys.size())) {
            throw std::runtime_error("cannot write to the terminal");
          }
        }
      }
      ++step;
      textSeen = false;
    }

    struct pollfd fds[4];
    int count = 0;
    if (out >= 0) fds[count++] = {out, POLLIN, 0};
    if (err >= 0) fds[count++] = {err, POLLIN, 0};
    if (master >= 0) fds[count++] = {master, POLLIN, 0};
    // Asked for only with input pending: an idle pipe is writable at once, and poll would return
    // without its nap.
    if (in >= 0 && !pendingInput.empty()) fds[count++] = {in, POLLOUT, 0};
    // Short naps while the program may be entering a key read or ending.
    ::poll(fds, nfds_t(count), 10);

    if (out >= 0 && !drain(out, &outcome.out)) {
      ::close(out);
      out = -1;
    }
    if (err >= 0 && !drain(err, &outcome.err)) {
      ::close(err);
      err = -1;
    }
    if (master >= 0) drain(master, nullptr);  // Echo, if any.
    if (!exited && ::wait4(pid, &waitStatus, WNOHANG, &usage) == pid) exited = true;
  }

  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  if (err >= 0) ::close(err);
  // After a timeout the status keeps its initial value, while the signal below reports the SIGKILL
  // sent.
  if (WIFEXITED(waitStatus) && !outcome.timedOut) outcome.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) outcome.signal = WTERMSIG(waitStatus);
  outcome.maxRssKb = usage.ru_maxrss;
  if (master >= 0) {
    termios after{};
    outcome.terminalRestored = ::tcgetattr(slave, &after) == 0 && sameMode(before, after);
    ::close(slave);
    ::close(master);
  }
  return outcome;
}

}  // namespace trajecta::e2e

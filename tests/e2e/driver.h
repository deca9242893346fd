// Runs a built program as an operator runs it: in a working directory of
// its own, its standard input from a file or a pipe, its standard output
// captured, and either a pseudo-terminal as its controlling terminal (the
// console its key reads come from) or no terminal at all.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace trajecta::e2e {

// Who may enter a temporary directory.
enum class Access {
  kOwner,   // only whoever runs the tests
  kAnyone,  // any user: the way in open to all, the working directory
            // open to all for reading and writing (for runs as another user)
};

// A temporary directory, removed with everything in it at the end. The
// program runs in work(); the driver keeps its own files beside it.
class TempDir {
 public:
  explicit TempDir(Access access = Access::kOwner);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The working directory of the program.
  const std::string& work() const { return work_; }
  // The path of `name` inside the working directory.
  std::string path(const std::string& name) const { return work_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  // The bytes of the file; empty when it cannot be read.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The place of the driver's own files, outside the working directory.
  const std::string& root() const { return root_; }
  // A copy of `program` beside the working directory that anyone may run,
  // for runs as another user: the program under test may lie where only
  // whoever built it may enter (a checkout in /root).
  std::string runnable(const std::string& program) const;

 private:
  std::string root_;
  std::string work_;
};

// One step of a dialogue: wait until `awaited` has appeared on the
// standard output (after the text of the step before), then act.
struct Step {
  std::string awaited;
  // Key bytes for the terminal, written once the program waits for a key
  // (the terminal has left line mode), never before.
  std::string keys;
  // Sent to the program, instead of keys, once it waits for a key.
  int signal = 0;
  // Bytes for the standard input (Input::kPipe only).
  std::string input;
  // Whether the keys or the signal wait until the program waits for a key;
  // when false they go as soon as the text has appeared (a signal at a line
  // prompt, say).
  bool atKeyWait = true;
  // When set, the keys or the signal also wait, after the text, until this
  // holds (a file has appeared, say); it is asked again at every turn.
  std::function<bool()> until;
};

enum class Terminal { kPseudo, kNone };
enum class Input { kFile, kPipe };

struct Options {
  // The arguments after the program's name.
  std::vector<std::string> arguments;
  Terminal terminal = Terminal::kPseudo;
  Input input = Input::kFile;
  // The standard input given at the start. A pipe is closed once this and
  // the input of every step are written (unless inputStaysOpen); a file
  // simply ends.
  std::string stdinBytes;
  // Input::kPipe only: the pipe stays open after all the input, so the
  // program waits at its prompts for more; it is closed once the run ends.
  bool inputStaysOpen = false;
  std::vector<Step> steps;
  // No run lasts longer; then the program is killed.
  int timeoutMs = 20000;
  // The program runs as this user (the driver running as root), with the
  // user's primary group and no supplementary groups; -1 for the same user.
  uid_t user = uid_t(-1);
  // A limit on the size of any file the program writes (RLIMIT_FSIZE), in
  // bytes; -1 for the limit the driver has.
  long fileSizeLimit = -1;
  // The program starts with SIGXFSZ ignored, so that a write past the limit
  // fails instead of ending the program.
  bool ignoreFileSizeSignal = false;
  // The standard error a pipe whose reading end is closed before the
  // program starts: its first message fails (SIGPIPE). `err` stays empty.
  bool errorClosed = false;
  // The program's locale (LC_ALL): the C locale keeps its console texts the
  // code page 866 bytes that the tests compare, whatever the locale of
  // whoever runs the tests.
  std::string locale = "C";
};

struct Outcome {
  // The exit status as a parent sees it (0 to 255), or -1 when the program
  // did not exit by itself; `signal` is the signal that ended it, or 0.
  int status = -1;
  int signal = 0;
  bool timedOut = false;
  std::string out;
  std::string err;
  // How many steps had their text appear.
  std::size_t stepsReached = 0;
  // For each step: the length of the output when its text had appeared.
  std::vector<std::size_t> outAtStep;
  // For each step with keys or a signal: whether the program was running
  // and waiting for a key when they were sent (only running, for a step
  // not atKeyWait).
  std::vector<bool> keyAwaited;
  // The terminal's mode after the program is the mode it had before
  // (always true without a terminal).
  bool terminalRestored = true;
  // The largest resident set size the program reached, in kilobytes.
  long maxRssKb = 0;
};

Outcome run(const std::string& program, const TempDir& dir, const Options& options);

// The user to run the permission cases as: nobody (65534) when the tests
// run as root, who may read and write anything, else whoever runs them
// (uid_t(-1)). That user must be able to run `program` (a copy made by
// TempDir::runnable) and to enter its directory. Gives why that cannot be,
// or "" when it can.
std::string userForPermissions(uid_t& user, const std::string& program);

// What a dialogue through the terminal is typically made of.
Step awaitThenKey(std::string awaited, std::string keys);

}  // namespace trajecta::e2e

// Runs a built program as an operator runs it: in a working directory of
// its own, its standard input from a file or a pipe, its standard output
// captured, and either a pseudo-terminal as its controlling terminal (the
// console its key reads come from) or no terminal at all.
#pragma once

#include <string>
#include <vector>

namespace trajecta::e2e {

// A temporary directory, removed with everything in it at the end. The
// program runs in work(); the driver keeps its own files beside it.
class TempDir {
 public:
  TempDir();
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
};

enum class Terminal { kPseudo, kNone };
enum class Input { kFile, kPipe };

struct Options {
  Terminal terminal = Terminal::kPseudo;
  Input input = Input::kFile;
  // The standard input given at the start. A pipe is closed once this and
  // the input of every step are written; a file simply ends.
  std::string stdinBytes;
  std::vector<Step> steps;
  // No run lasts longer; then the program is killed.
  int timeoutMs = 20000;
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
  // and waiting for a key when they were sent.
  std::vector<bool> keyAwaited;
  // The terminal's mode after the program is the mode it had before
  // (always true without a terminal).
  bool terminalRestored = true;
};

Outcome run(const std::string& program, const TempDir& dir, const Options& options);

// What a dialogue through the terminal is typically made of.
Step awaitThenKey(std::string awaited, std::string keys);

}  // namespace trajecta::e2e

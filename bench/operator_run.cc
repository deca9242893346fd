// Runs a program as an operator would for the benchmark: its standard input
// from a file of answers, and a pseudo-terminal of its own as its console,
// on which one key of `keys` is pressed each time the program waits for a
// key (the terminal leaves line mode). Everything the program prints is
// read and dropped. Exits with the program's exit status.
//
//   operator_run <answers file> <keys> <program> [arguments...]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

bool waitsForKey(int master) {
  termios mode{};
  return tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: operator_run <answers file> <keys> <program> [arguments...]\n");
    return 2;
  }
  int answers = open(argv[1], O_RDONLY);
  if (answers < 0) {
    std::perror(argv[1]);
    return 2;
  }
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) {
    std::perror("forkpty");
    return 2;
  }
  if (child == 0) {
    dup2(answers, 0);
    execvp(argv[3], argv + 3);
    std::perror(argv[3]);
    _exit(127);
  }
  close(answers);

  using Clock = std::chrono::steady_clock;
  const char* keys = argv[2];
  std::size_t sent = 0;
  bool pressed = false;  // a key went to the wait in progress
  Clock::time_point pressedAt;
  int status = 0;
  char drop[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 1) > 0 && read(master, drop, sizeof drop) <= 0) {
      // The terminal has gone; only the exit is left to wait for.
      waitpid(child, &status, 0);
      break;
    }
    if (waitpid(child, &status, WNOHANG) == child) break;
    if (!waitsForKey(master)) {
      pressed = false;
      continue;
    }
    // A wait that outlasts its key by far is taken for the next wait, in
    // case the line mode between the two went by unseen.
    if (pressed && Clock::now() - pressedAt < std::chrono::milliseconds(200)) continue;
    if (sent < std::strlen(keys)) {
      if (write(master, keys + sent, 1) == 1) ++sent;
      pressed = true;
      pressedAt = Clock::now();
    }
  }
  while (read(master, drop, sizeof drop) > 0) {
  }
  close(master);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

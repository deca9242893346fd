// The console on POSIX systems. Text goes to the standard output through
// stdio and is flushed before every read; under a UTF-8 locale the code
// page 866 texts are converted to UTF-8 on their way, and file names go out
// as they are. Words and numbers come from file descriptor 0 through the
// shared AnswerReader. Keys come from the controlling terminal itself
// (/dev/tty), whatever the standard input is.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/answers.h"
#include "platform/console.h"
#include "platform/signals_posix.h"
#include "platform/encoding.h"

namespace trajecta::console {

namespace {

// The locale's codeset is UTF-8: set by begin(), before the first text.
bool gUtf8 = false;

// Writes all `size` bytes to `to`; false when they could not all be written.
bool put(const char* data, long size, FILE* to) {
  return std::fwrite(data, 1, size_t(size), to) == size_t(size);
}

// Puts code page 866 text in the console's encoding: as it is, or as UTF-8
// a piece at a time.
bool putText(const char* text, long size, FILE* to) {
  if (!gUtf8) return put(text, size, to);
  constexpr long kPiece = 1024;
  char utf8[kPiece * encoding::kMaxUtf8PerCp866];
  for (long done = 0; done < size; done += kPiece) {
    long n = size - done < kPiece ? size - done : kPiece;
    if (!put(utf8, encoding::cp866ToUtf8(text + done, n, utf8), to)) return false;
  }
  return true;
}

class StdoutSink : public ByteSink {
 public:
  bool write(const char* data, long size) override { return putText(data, size, stdout); }
  bool writeName(const char* name, long size) override { return put(name, size, stdout); }
};

class StdinSource : public ByteSource {
 public:
  long read(char* buffer, long size) override {
    for (;;) {
      ssize_t got = ::read(STDIN_FILENO, buffer, size_t(size));
      if (got < 0 && errno == EINTR) continue;
      return long(got);
    }
  }
};

AnswerReader& answers() {
  static StdinSource source;
  static AnswerReader reader(source);
  return reader;
}

// --- The key read -------------------------------------------------------

// How long the bytes after an Escape may take to arrive and still count as
// one key: a terminal sends a whole sequence at once, far within this; a
// lone Escape is followed by nothing.
constexpr int kSequenceWaitMs = 50;
constexpr int kEscape = 27;

// The signals that end the program while it waits for a key, and what they
// did before; while the terminal is in key mode they restore its mode
// first. Set before the handlers are installed, read only by the handler.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile sig_atomic_t gTerminal = -1;
struct termios gSaved;

extern "C" void restoreAndEnd(int signal) {
  if (gTerminal >= 0) tcsetattr(gTerminal, TCSANOW, &gSaved);
  endAsByDefault(signal);
}

// The next byte from the terminal: -1 when none arrives within `waitMs`
// milliseconds (negative: wait as long as it takes) or the read fails.
int nextByte(int fd, int waitMs) {
  for (;;) {
    struct pollfd ready = {fd, POLLIN, 0};
    int got = poll(&ready, 1, waitMs);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return -1;
    unsigned char byte;
    ssize_t n = ::read(fd, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) return -1;
    return byte;
  }
}

// The first part of the two-part code of the key that sent the escape
// sequence whose first byte after the Escape was `first`. The rest of the
// sequence is read and dropped.
//   ESC [ A..D, H, F, E        cursor keys, Home, End, keypad 5     224
//   ESC [ n ~  n = 1..8        Home, Insert, Delete, End, PgUp, PgDn 224
//   ESC [ n ~  n = 11..21      F1 to F10 (F1..F5 of old xterms)       0
//   ESC [ n ~  n = 23, 24      F11, F12                             224
//   ESC [ n ~  n = 25..34      shifted function keys                  0
//   ESC O P..S, ESC [ 1 ; m P  F1 to F4 (also with modifiers)         0
//   ESC [ [ A..E               F1 to F5 of the Linux console          0
//   ESC [ Z                    Shift+Tab                              0
//   ESC x                      Alt+x                                  0
// Any other sequence counts as a cursor or editing key: 224.
int sequenceCode(int fd, int first) {
  if (first != '[' && first != 'O') return 0;  // Alt with a key.
  int parameter = 0;          // The first number of the sequence.
  bool firstNumber = true;    // Later numbers are modifiers.
  bool linuxF = false;        // ESC [ [ x
  int final = -1;
  for (int count = 0; count < 32; ++count) {
    int c = nextByte(fd, kSequenceWaitMs);
    if (c < 0) break;
    if (count == 0 && first == '[' && c == '[') {
      linuxF = true;
      continue;
    }
    if (c >= '0' && c <= '9') {
      if (firstNumber && parameter < 1000) parameter = parameter * 10 + (c - '0');
      continue;
    }
    if (c >= 0x20 && c <= 0x3F) {  // ';' and the other parameter bytes.
      firstNumber = false;
      continue;
    }
    final = c;
    break;
  }
  if (linuxF) return 0;
  if (final == 'P' || final == 'Q' || final == 'R' || final == 'S' || final == 'Z') return 0;
  if (final == '~') {
    if (parameter >= 11 && parameter <= 21) return 0;
    if (parameter >= 25 && parameter <= 34) return 0;
  }
  return 224;
}

// The number of continuation bytes that a UTF-8 lead byte announces.
int continuationCount(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return 0;
}

// A byte read past a key that turned out not to belong to it: the next key.
int gPendingByte = -1;

// One key from the terminal in key mode.
int keyFrom(int fd) {
  int c = gPendingByte >= 0 ? gPendingByte : nextByte(fd, -1);
  gPendingByte = -1;
  if (c < 0) return kNoKey;
  if (c == kEscape) {
    int first = nextByte(fd, kSequenceWaitMs);
    if (first < 0) return kEscape;
    return sequenceCode(fd, first);
  }
  // A letter typed on a UTF-8 terminal arrives as several bytes; it is one
  // key, and a Cyrillic letter gives its code page 866 code, as it would
  // under a Russian keyboard layout. A lone byte that merely looks like a
  // lead byte (code page 866 text) stays what it is.
  int more = continuationCount(c);
  if (more == 0) return c;
  unsigned long code = (unsigned long)(c) & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    int next = nextByte(fd, kSequenceWaitMs);
    if (next < 0) return c;
    if ((next & 0xC0) != 0x80) {
      gPendingByte = next;
      return c;
    }
    code = (code << 6) | (unsigned long)(next & 0x3F);
  }
  int cp866 = encoding::toCp866(char32_t(code));
  return cp866 >= 0 ? cp866 : c;
}

}  // namespace

// Only the character types follow the environment: numbers are read and
// written by the program's own rules, whatever the locale.
void begin() {
  std::setlocale(LC_CTYPE, "");
  gUtf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

bool utf8Names() { return gUtf8; }

ByteSink& output() {
  static StdoutSink sink;
  return sink;
}

void writeName(const char* name) { output().writeName(name, long(std::strlen(name))); }

void writeError(const char* text) {
  std::fflush(stdout);
  putText(text, long(std::strlen(text)), stderr);
}

void writeErrorName(const char* name) {
  std::fflush(stdout);
  put(name, long(std::strlen(name)), stderr);
}

bool ownWindow() { return false; }

bool readWord(std::string& word) {
  std::fflush(stdout);
  return answers().readWord(word);
}

bool readName(std::string& name) { return readWord(name); }

bool readNumber(float& value) {
  std::fflush(stdout);
  return answers().readNumber(value);
}

// Key mode: no line editing, no echo, and Enter left as the carriage
// return it is (13). Ctrl+C and the other signal keys still act, and the
// handlers above put the terminal back before the program ends by them.
int readKey() {
  std::fflush(stdout);
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return kNoKey;
  struct termios saved;
  if (tcgetattr(fd, &saved) != 0) {
    ::close(fd);
    return kNoKey;
  }
  struct termios keyMode = saved;
  keyMode.c_iflag &= ~tcflag_t(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  keyMode.c_lflag &= ~tcflag_t(ICANON | ECHO | ECHONL | IEXTEN);
  keyMode.c_cc[VMIN] = 1;
  keyMode.c_cc[VTIME] = 0;

  gSaved = saved;
  gTerminal = fd;
  struct sigaction handler, previous[std::size(kEndingSignals)];
  std::memset(&handler, 0, sizeof handler);
  handler.sa_handler = restoreAndEnd;
  sigemptyset(&handler.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&handler.sa_mask, signal);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
    // A signal the program was started to ignore stays ignored.
    if (previous[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &handler, nullptr);
  }

  int key = kNoKey;
  if (tcsetattr(fd, TCSANOW, &keyMode) == 0) key = keyFrom(fd);
  tcsetattr(fd, TCSANOW, &saved);

  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
  gTerminal = -1;
  ::close(fd);
  return key;
}

}  // namespace trajecta::console

// The console on Windows. The standard output is in the C runtime's text
// mode, as a Windows console program writes it: every line feed goes out as
// CR LF, every other byte (the code page 866 texts) unchanged. Words and
// numbers are read from the standard input in raw blocks by the shared
// AnswerReader; keys come from the console itself through _getch.
#include <windows.h>

#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>

#include "platform/answers.h"
#include "platform/console.h"

namespace trajecta::console {

namespace {

// Puts the standard output into text mode once, before the first byte.
FILE* textOut() {
  static FILE* out = [] {
    _setmode(_fileno(stdout), _O_TEXT);
    return stdout;
  }();
  return out;
}

class StdoutSink : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    return std::fwrite(data, 1, size_t(size), textOut()) == size_t(size);
  }
};

// The standard input as raw bytes, straight from its handle.
class StdinSource : public ByteSource {
 public:
  long read(char* buffer, long size) override {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return 0;
    DWORD got = 0;
    // The end of a pipe or of a file, like a failed read, ends the input.
    if (!ReadFile(in, buffer, DWORD(size), &got, nullptr)) return 0;
    return long(got);
  }
};

AnswerReader& answers() {
  static StdinSource source;
  static AnswerReader reader(source);
  return reader;
}

// True when this process has a console to take a key from. A process
// started without one (detached, or under a service or a test runner) has
// no console window, and CONIN$ cannot be opened.
bool haveConsole() {
  if (GetConsoleWindow() == nullptr) return false;
  HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  bool console = GetConsoleMode(in, &mode) != 0;
  CloseHandle(in);
  return console;
}

}  // namespace

void begin() {}

ByteSink& output() {
  static StdoutSink sink;
  return sink;
}

void writeName(const char* name) { write(name); }

void writeError(const char* text) {
  std::fflush(textOut());
  std::fputs(text, stderr);
}

void writeErrorName(const char* name) { writeError(name); }

// A console that no other process shares was made for this program alone.
bool ownWindow() {
  DWORD processes[2];
  return GetConsoleWindow() != nullptr && GetConsoleProcessList(processes, 2) == 1;
}

bool readWord(std::string& word) {
  std::fflush(textOut());
  return answers().readWord(word);
}

bool readNumber(float& value) {
  std::fflush(textOut());
  return answers().readNumber(value);
}

// _getch reads the console's own input (CONIN$), whatever the standard
// input is, without echo and without Enter, and restores the console's
// mode itself. A function or cursor key comes from it as two codes, first
// 0 or 224; this gives the first and takes the second, which _getch holds
// back for its next call, so that one key press is one key read. (A 224
// that is a letter, "р" in code page 866, has nothing held back.)
int readKey() {
  std::fflush(textOut());
  if (!haveConsole()) return kNoKey;
  int key = _getch();
  if (key == EOF) return kNoKey;
  if ((key == 0 || key == 224) && _kbhit()) _getch();
  return key;
}

}  // namespace trajecta::console

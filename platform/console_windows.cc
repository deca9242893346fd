// The console on Windows. When the standard output (or error) is a
// console, the code page 866 texts and the UTF-8 file names are written to
// it through WriteConsoleW as the characters they are, so that they read
// right whatever the console's code page. Redirected to a file or a pipe,
// it is in the C runtime's text mode, as a Windows console program writes
// it: every line feed goes out as CR LF, the texts as their code page 866
// bytes, and the names converted to code page 866. Words and numbers are
// read by the shared AnswerReader: from a console through ReadConsoleW (the
// characters typed, as UTF-8, whatever the console's input code page), from
// a file or a pipe in raw blocks. Keys come from the console itself through
// _getch.
#include <windows.h>

#include <conio.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/answers.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace trajecta::console {

namespace {

// Which standard handles are consoles; set by begin().
bool gConsoleIn = false;
bool gConsoleOut = false;
bool gConsoleErr = false;

// True when the standard handle `which` is a console.
bool isConsole(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Puts the standard output into text mode once, before the first byte.
FILE* textOut() {
  static FILE* out = [] {
    _setmode(_fileno(stdout), _O_TEXT);
    return stdout;
  }();
  return out;
}

// One of the two output streams.
struct Stream {
  DWORD which;   // its standard handle
  bool console;  // it is a console
  FILE* file;    // where its bytes go when it is not
};
// The standard output and the standard error.
Stream outStream() { return {STD_OUTPUT_HANDLE, gConsoleOut, textOut()}; }
Stream errStream() { return {STD_ERROR_HANDLE, gConsoleErr, stderr}; }

// Writes characters to a console, a carriage return put before each line
// feed, as the text mode puts it.
bool putConsole(DWORD which, const std::u16string& text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\n') wide += L'\r';
    wide += wchar_t(c);
  }
  HANDLE handle = GetStdHandle(which);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD put = 0;
    if (!WriteConsoleW(handle, wide.data() + done, DWORD(wide.size() - done), &put, nullptr) || put == 0) {
      return false;
    }
    done += put;
  }
  return true;
}

// Code page 866 text, to a console as its characters, else as it is.
bool putText(const Stream& to, const char* text, long size) {
  if (!to.console) return std::fwrite(text, 1, size_t(size), to.file) == size_t(size);
  std::u16string characters;
  characters.reserve(size_t(size));
  for (long k = 0; k < size; ++k) {
    characters += char16_t(encoding::fromCp866(static_cast<unsigned char>(text[k])));
  }
  return putConsole(to.which, characters);
}

// A UTF-8 name, to a console as its characters, else as code page 866.
bool putName(const Stream& to, const char* name, long size) {
  std::string_view utf8(name, size_t(size));
  if (!to.console) {
    std::string bytes = encoding::utf8ToCp866(utf8);
    return std::fwrite(bytes.data(), 1, bytes.size(), to.file) == bytes.size();
  }
  std::u16string characters;
  encoding::utf8ToUtf16(utf8, characters);
  return putConsole(to.which, characters);
}

class StdoutSink : public ByteSink {
 public:
  bool write(const char* data, long size) override { return putText(outStream(), data, size); }
  bool writeName(const char* name, long size) override { return putName(outStream(), name, size); }
};

// Ctrl+Z typed at the start of a console read ends the input, as it ends a
// read of the console as a file.
constexpr char16_t kCtrlZ = 0x1A;

// The standard input as raw bytes, straight from its handle; a console's as
// the UTF-8 of the characters typed.
class StdinSource : public ByteSource {
 public:
  long read(char* buffer, long size) override {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return 0;
    if (gConsoleIn) return readConsole(in, buffer, size);
    DWORD got = 0;
    // The end of a pipe or of a file, like a failed read, ends the input.
    if (!ReadFile(in, buffer, DWORD(size), &got, nullptr)) return 0;
    return long(got);
  }

 private:
  // Up to (size - 4) / 3 characters, so that their UTF-8, with a first half
  // of a surrogate pair held back from the read before, fits `size` bytes.
  // REQUIRES: size >= 7.
  long readConsole(HANDLE in, char* buffer, long size) {
    wchar_t wide[1024];
    DWORD room = DWORD((size - 4) / 3);
    if (room > sizeof wide / sizeof wide[0]) room = sizeof wide / sizeof wide[0];
    std::u16string characters;
    while (characters.empty()) {
      DWORD got = 0;
      if (!ReadConsoleW(in, wide, room, &got, nullptr) || got == 0) return 0;
      if (held_ != 0) characters += held_;
      held_ = 0;
      characters.append(wide, wide + got);
      if (characters[0] == kCtrlZ) return 0;
      // A pair cut by the read is joined with the rest of it on the next.
      if (characters.back() >= 0xD800 && characters.back() <= 0xDBFF) {
        held_ = characters.back();
        characters.pop_back();
      }
    }
    std::string utf8;
    encoding::utf16ToUtf8(characters, utf8);
    std::memcpy(buffer, utf8.data(), utf8.size());
    return long(utf8.size());
  }

  char16_t held_ = 0;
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

void begin() {
  gConsoleIn = isConsole(STD_INPUT_HANDLE);
  gConsoleOut = isConsole(STD_OUTPUT_HANDLE);
  gConsoleErr = isConsole(STD_ERROR_HANDLE);
}

bool utf8Names() { return true; }

ByteSink& output() {
  static StdoutSink sink;
  return sink;
}

void writeName(const char* name) { output().writeName(name, long(std::strlen(name))); }

void writeError(const char* text) {
  std::fflush(textOut());
  putText(errStream(), text, long(std::strlen(text)));
}

void writeErrorName(const char* name) {
  std::fflush(textOut());
  putName(errStream(), name, long(std::strlen(name)));
}

// A console that no other process shares was made for this program alone.
bool ownWindow() {
  DWORD processes[2];
  return GetConsoleWindow() != nullptr && GetConsoleProcessList(processes, 2) == 1;
}

bool readWord(std::string& word) {
  std::fflush(textOut());
  return answers().readWord(word);
}

bool readName(std::string& name) {
  if (!readWord(name)) return false;
  if (gConsoleIn) return true;
  // A redirected standard input holds the bytes of the dialogue's code page.
  std::string utf8(name.size() * encoding::kMaxUtf8PerCp866, '\0');
  utf8.resize(size_t(encoding::cp866ToUtf8(name.data(), long(name.size()), utf8.data())));
  name = std::move(utf8);
  return true;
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

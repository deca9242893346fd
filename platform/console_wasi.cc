// The console in a WASI module: the texts are kept in memory
// (platform/console_memory.h), nothing is read, and there are no keys.
#include <cstring>

#include "platform/console.h"
#include "platform/console_memory.h"
#include "platform/encoding.h"

namespace trajecta::console {

namespace {

// Text is only ever added to these two, so each holds all that was shown since the module began.
std::string gOutput;
std::string gErrors;

class ShownSink : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    encoding::cp866ToUtf8(std::string_view(data, std::size_t(size)), gOutput);
    return true;
  }
  // The name is UTF-8 already: converted as code page 866, each byte of a two-byte letter would
  // become a character of its own.
  bool writeName(const char* name, long size) override {
    gOutput.append(name, std::size_t(size));
    return true;
  }
};

}  // namespace

// The caller gets the live string: later writes show through it and may move its characters.
const std::string& shownOutput() { return gOutput; }
const std::string& shownErrors() { return gErrors; }

void begin() {}

bool utf8Names() { return true; }

ByteSink& output() {
  static ShownSink sink;
  return sink;
}

void writeName(const char* name) { output().writeName(name, long(std::strlen(name))); }
void writeError(const char* text) { encoding::cp866ToUtf8(text, gErrors); }
void writeErrorName(const char* name) { gErrors.append(name); }

bool ownWindow() { return false; }

// Cleared because false promises an empty word, whatever the caller's string held.
bool readWord(std::string& word) {
  word.clear();
  return false;
}

bool readName(std::string& name) { return readWord(name); }

// False leaves the caller's value untouched.
bool readNumber(float&) { return false; }

int readKey() { return kNoKey; }

}  // namespace trajecta::console

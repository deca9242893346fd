// Placeholder until the console layer lands: words and numbers through
// stdio, no key.
#include <cstdio>
#include <cstring>

#include "platform/console.h"

namespace trajecta::console {

namespace {
class StdoutSink : public ByteSink {
 public:
  bool write(const char* data, long size) override {
    return std::fwrite(data, 1, size_t(size), stdout) == size_t(size);
  }
};
}  // namespace

void write(const char* text) { write(text, long(std::strlen(text))); }
void write(const char* text, long size) { std::fwrite(text, 1, size_t(size), stdout); }

ByteSink& output() {
  static StdoutSink sink;
  return sink;
}

bool readWord(std::string& word) {
  std::fflush(stdout);
  word.clear();
  int c;
  while ((c = std::getchar()) != EOF && (c == ' ' || (c >= '\t' && c <= '\r'))) {
  }
  while (c != EOF && !(c == ' ' || (c >= '\t' && c <= '\r'))) {
    word += char(c);
    c = std::getchar();
  }
  if (c != EOF) std::ungetc(c, stdin);
  return !word.empty();
}

bool readNumber(float& value) {
  std::fflush(stdout);
  return std::scanf("%f", &value) == 1;
}

int readKey() {
  std::fflush(stdout);
  return kNoKey;
}

}  // namespace trajecta::console

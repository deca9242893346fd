#include "apps/dialogue/dialogue.h"

#include <cstring>

#include "apps/dialogue/texts.h"
#include "platform/console.h"

namespace trajecta::dialogue {

std::string outputNameFor(const std::string& typed) {
  std::size_t dot = typed.find('.');
  std::string stem = dot < 14 ? typed.substr(0, dot + 1) : typed.substr(0, 8) + ".";
  return stem + "lsp";
}

Opened askForFiles(Files& files, std::string& outputName) {
  std::string typed;
  console::readWord(typed);
  typed.resize(std::strlen(typed.c_str()));  // a name ends at a NUL byte
  if (!files.input.openForReading(typed.c_str())) {
    console::write(texts::kInputNotFound);
    return kNoInput;
  }
  outputName = outputNameFor(typed);
  // A name that turns out to be the control program itself is refused
  // before anything is emptied.
  if (files.output.openForWriting(outputName.c_str(), &files.input) != File::kOpened) {
    console::write(texts::kCannotWrite);
    return kNoOutput;
  }
  return kBothOpen;
}

StartPoint askStartPoint() {
  StartPoint p;
  struct {
    const char* prompt;
    float* coordinate;
  } const questions[] = {{"x=", &p.x}, {"y=", &p.y}, {"z=", &p.z}};
  console::write(texts::kAskStart);
  for (const auto& q : questions) {
    console::write(q.prompt);
    if (!console::readNumber(*q.coordinate)) *q.coordinate = 0;
  }
  return p;
}

int askColour() {
  console::write(texts::kAskColour);
  int key = console::readKey();
  return key == 'Y' || key == 'y' ? 1 : 0;
}

bool finishScript(Files& files) { return files.writer.flush(); }

void lend(Files& files, const std::string& outputName, Converter& converter) {
  std::size_t n = outputName.size() < kOutputNameSize ? outputName.size() : kOutputNameSize - 1;
  std::memcpy(converter.outputName, outputName.data(), n);
  converter.outputName[n] = '\0';
  converter.outputFile = &files.writer;
  converter.inputFile = &files.reader;
  converter.console = &console::output();
}

void sayWritten(const std::string& outputName) {
  console::write(texts::kWrittenBefore);
  console::write(outputName.c_str());
  console::write(texts::kWrittenAfter);
  console::write(texts::kPressAKey);
}

}  // namespace trajecta::dialogue

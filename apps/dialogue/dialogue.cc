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

Opened openFiles(const std::string& typed, const std::string& outputName, Files& files) {
  if (!files.input.openForReading(typed.c_str())) {
    console::write(texts::kInputNotFound);
    return kNoInput;
  }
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
  for (float* coordinate : {&p.x, &p.y, &p.z}) {
    console::write(coordinate == &p.x ? "x=" : coordinate == &p.y ? "y=" : "z=");
    if (!console::readNumber(*coordinate)) *coordinate = 0;
  }
  return p;
}

int readColourAnswer() {
  int key = console::readKey();
  return key == 'Y' || key == 'y' ? 1 : 0;
}

bool finishScript(Files& files) { return files.writer.flush(); }

void setOutputName(Converter& converter, const std::string& name) {
  std::size_t n = name.size() < kOutputNameSize ? name.size() : kOutputNameSize - 1;
  std::memcpy(converter.outputName, name.data(), n);
  converter.outputName[n] = '\0';
}

void sayWritten(const std::string& outputName) {
  console::write(texts::kWrittenBefore);
  console::write(outputName.c_str());
  console::write(texts::kWrittenAfter);
  console::write(texts::kPressAKey);
}

}  // namespace trajecta::dialogue

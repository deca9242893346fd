#include "apps/dialogue/dialogue.h"

#include <algorithm>
#include <cstring>

#include "apps/dialogue/texts.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace trajecta::dialogue {

std::string outputNameFor(const std::string& typed, bool utf8) {
  // A dot is never part of a longer UTF-8 character, so the search for it
  // only needs to know where the 14th character ends.
  auto prefix = [&](std::size_t characters) {
    return utf8 ? encoding::utf8Prefix(typed, characters) : std::min(characters, typed.size());
  };
  std::size_t dot = typed.find('.');
  std::string stem = dot < prefix(14) ? typed.substr(0, dot + 1) : typed.substr(0, prefix(8)) + ".";
  return stem + "lsp";
}

std::string outputNameFor(const std::string& typed) { return outputNameFor(typed, console::utf8Names()); }

Opened askForFiles(Files& files, std::string& outputName) {
  std::string typed;
  console::readName(typed);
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

bool askColour() {
  console::write(texts::kAskColour);
  int key = console::readKey();
  return key == 'Y' || key == 'y';
}

bool finishScript(Files& files) { return files.writer.flush(); }

ConverterSetup lend(Files& files, const std::string& outputName, const EditionRules& rules) {
  files.script.emplace(files.writer, rules);
  return {.input = &files.reader,
          .rules = &rules,
          .console = &console::output(),
          .scriptName = outputName.c_str(),
          .writers = {&*files.script}};
}

void sayWritten(const std::string& outputName) {
  console::write(texts::kWrittenBefore);
  console::writeName(outputName.c_str());
  console::write(texts::kWrittenAfter);
  console::write(texts::kPressAKey);
}

}  // namespace trajecta::dialogue

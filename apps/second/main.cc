// trajecta2: the second edition of the converter, an operator dialogue
// around one conversion. Exit status 0 when the drawing script is written,
// -1 when the control program cannot be opened, -2 when the drawing script
// cannot be created or written.
#include <memory>
#include <string>

#include "apps/dialogue/dialogue.h"
#include "apps/dialogue/texts.h"
#include "platform/console.h"

using namespace trajecta;

int main() {
  console::begin();
  console::write(texts::kBanner);
  console::write(texts::kAskName);
  auto files = std::make_unique<dialogue::Files>();
  std::string outputName;
  switch (dialogue::askForFiles(*files, outputName)) {
    case dialogue::kNoInput:
      return -1;
    case dialogue::kNoOutput:
      return -2;
    case dialogue::kBothOpen:
      break;
  }

  console::write("\n");
  ConverterSetup setup = dialogue::lend(*files, outputName, kSecondEdition);
  setup.start = dialogue::askStartPoint();
  setup.colourByTool = dialogue::askColour();
  Converter converter(setup);
  converter.run();

  files->input.close();
  bool written = dialogue::finishScript(*files);
  written = files->output.close() && written;
  if (!written) {
    console::write(texts::kCannotWrite);
    return -2;
  }
  dialogue::sayWritten(outputName);
  console::readKey();
  return 0;
}

// trajecta1: the first edition of the converter. Its dialogue is shorter
// and ends differently: exit status 1 after either file message, otherwise
// the code of the key that ends the program (-1 without a console). Its
// drawing script differs from the second edition's by the first-edition
// rules of the engine.
#include <memory>
#include <string>

#include "apps/dialogue/dialogue.h"
#include "apps/dialogue/texts.h"
#include "platform/console.h"

using namespace trajecta;

int main() {
  console::begin();
  console::write(texts::kAskNameShort);
  auto files = std::make_unique<dialogue::Files>();
  std::string outputName;
  if (dialogue::askForFiles(*files, outputName) != dialogue::kBothOpen) return 1;

  ConverterSetup setup = dialogue::lend(*files, outputName, kFirstEdition);
  setup.start = dialogue::askStartPoint();
  setup.colourByTool = dialogue::askColour();
  Converter converter(setup);
  converter.run();

  // The closing messages come before the files are closed, so the script
  // is handed to the disk first: a failed write is reported, not claimed.
  if (!dialogue::finishScript(*files)) {
    console::write(texts::kCannotWrite);
    return 1;
  }
  dialogue::sayWritten(outputName);
  files->input.close();
  if (!files->output.close()) {
    console::write(texts::kCannotWrite);
    return 1;
  }
  return console::readKey();
}

// trajecta: control programs converted into drawing scripts and DXF
// drawings, as many as are named on the command line.
#include <string>
#include <vector>

#include "apps/trajecta/run.h"
#include "convert/texts.h"
#include "platform/console.h"
#include "platform/program_main.h"

int trajecta::programMain(int argc, char** argv) {
  console::begin();
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  int status = cli::run(arguments);
  // Started from Explorer, with programs dropped on it: the summary stays
  // on the screen until a key is pressed.
  if (console::ownWindow()) {
    console::write(convert::texts::kPressAKey);
    console::readKey();
  }
  return status;
}

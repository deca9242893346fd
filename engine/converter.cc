/*
 * Prepares a conversion's layer counters and writes its console messages, which are dropped when
 * no console is set.
 */
#include "engine/converter.h"

#include <cstring>

#include "engine/messages.h"

namespace trajecta {

Converter::Converter() {
  // The array has no initialiser in the class, so its entries would be indeterminate without this
  // loop.
  for (int& counter : toolLayerCounters) counter = 1;
}

void Converter::say(const char* text) {
  if (console != nullptr) console->write(text, long(std::strlen(text)));
}

void Converter::sayName(const char* name) {
  if (console != nullptr) console->writeName(name, long(std::strlen(name)));
}

void Converter::reportResult(int code) {
  switch (code) {
    case kFullCircle:
      say(messages::kFullCircle);
      // convertBatches() points reportText at the block before processBlock() runs.
      say(reportText);
      say(messages::kDeleteBlock);
      break;
    case kArcInXz:
    case kArcInYz:
      say(code == kArcInXz ? messages::kArcInXz : messages::kArcInYz);
      sayName(outputName);
      say(messages::kMustNotBeUsed);
      break;
    default:
      break;
  }
}

}  // namespace trajecta

/*
 * Builds a conversion from its setup and writes its console messages. The constructor passes the
 * thread counts and batch sizes on to the two streams, which need them before they begin. Messages
 * are put together in reportResult() and go out through say() and sayName(), which do nothing
 * without a console.
 */
#include "engine/converter.h"

#include <cstring>

#include "engine/messages.h"

namespace trajecta {

Converter::Converter(const ConverterSetup& setup)
    : input_(setup.input),
      start_(setup.start),
      rules_(setup.rules),
      console_(setup.console),
      colourByTool_(setup.colourByTool),
      findNotes_(setup.findNotes),
      findPlaces_(setup.findPlaces),
      findMoves_(setup.findMoves),
      findMovePlaces_(setup.findMovePlaces) {
  for (int& counter : toolLayerCounters) counter = 1;
  // Stops at 68 bytes; the array starts zeroed, so its last byte still ends the name.
  for (int k = 0; k < kOutputNameSize - 1 && setup.scriptName[k] != '\0'; ++k) scriptName_[k] = setup.scriptName[k];
  for (RecordWriter* writer : setup.writers)
    if (writer != nullptr) records_.addWriter(*writer);
  // Thread counts are tested with >= 0 because 0 is a real choice, no threads; for sizes 0 means
  // the stream's own.
  if (setup.workers >= 0) records_.workers = setup.workers;
  if (setup.slots > 0) records_.slots = setup.slots;
  if (setup.batchRecords > 0) records_.batchRecords = setup.batchRecords;
  if (setup.finders >= 0) blocks_.finders = setup.finders;
  if (setup.batchBlocks > 0) blocks_.batchBlocks = setup.batchBlocks;
}

void Converter::say(const char* text) {
  if (console_ != nullptr) console_->write(text, long(std::strlen(text)));
}

void Converter::sayName(const char* name) {
  if (console_ != nullptr) console_->writeName(name, long(std::strlen(name)));
}

void Converter::reportResult(int code) {
  switch (code) {
    case kFullCircle:
      say(messages::kFullCircle);
      say(reportText);
      say(messages::kDeleteBlock);
      break;
    case kArcInXz:
    case kArcInYz:
      say(code == kArcInXz ? messages::kArcInXz : messages::kArcInYz);
      sayName(scriptName_);
      say(messages::kMustNotBeUsed);
      break;
    default:
      break;
  }
}

}  // namespace trajecta

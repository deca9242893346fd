#include "compare/version.h"

#include "engine/converter.h"

namespace trajecta::compare {

namespace {

// Keeps the reader's positions after the blocks wanted, from the blocks'
// places, as the batches are written in their order.
class KeptPositions : public RecordWriter {
 public:
  explicit KeptPositions(Version& version) : version_(version) {}
  void write(const RecordBatch& batch, BatchTurn& turn) override {
    if (batch.placeCount == 0) return;
    turn.wait();
    long long first = version_.keptFirst, end = first + static_cast<long long>(version_.kept.size());
    for (int k = 0; k < batch.placeCount; ++k) {
      const BlockPlace& place = batch.places[k];
      if (place.blockIndex >= first && place.blockIndex < end)
        version_.kept[std::size_t(place.blockIndex - first)] = place.position;
      version_.last = place.position;
    }
  }

 private:
  Version& version_;
};

}  // namespace

void convertVersion(Source& source, const Settings& settings, const BlockList& kept, Version& version) {
  version.keptFirst = kept.first();
  version.kept.assign(std::size_t(kept.size()), Point3{});
  version.start = {double(settings.start.x), double(settings.start.y), double(settings.start.z)};
  version.last = version.start;
  ByteSource* bytes = source.fromStart();
  if (bytes == nullptr) {
    version.readFailed = true;
    return;
  }
  TextInput input(*bytes);
  KeptPositions positions(version);
  Converter converter({
      .input = &input,
      .start = settings.start,
      .colourByTool = settings.colourByTool,
      .rules = settings.rules,
      .writers = {&version.figures, &version.notes, &positions},
      .findNotes = true,
      .findPlaces = true,
      .workers = settings.workers >= 0 ? settings.workers : RecordStream::workersFor(RecordStream::kMaxWorkers),
      .finders = settings.finders,
      .slots = RecordStream::kMaxSlots,
  });
  converter.run();
  version.blocks = converter.blocksRead();
  version.readFailed = input.failed();
}

}  // namespace trajecta::compare

/*
 * Converts one version of a program in a single pass and records where the reader stands after
 * chosen blocks. convertVersion() copies the wanted indices out of the kept list and sizes the
 * result before the pass, KeptPositions fills it batch by batch, and after() searches it once the
 * pass is over.
 */
#include "compare/version.h"

#include <algorithm>

#include "engine/converter.h"

namespace trajecta::compare {

namespace {

// Keeps the reader's positions after the blocks wanted, from the blocks'
// places, as the batches are written in their order.
class KeptPositions : public RecordWriter {
 public:
  explicit KeptPositions(Version& version) : version_(version) {}
  void write(const RecordBatch& batch, BatchTurn& turn) override {
    // A batch without places changes nothing shared, so it need not wait its turn; the others
    // must, since next_ and `last` carry on from batch to batch.
    if (batch.placeCount == 0) return;
    turn.wait();
    const std::vector<long long>& wanted = version_.keptIndices;
    for (int k = 0; k < batch.placeCount; ++k) {
      const BlockPlace& place = batch.places[k];
      // The places come in the order of the blocks, as the wanted ones.
      while (next_ < wanted.size() && wanted[next_] < place.blockIndex) ++next_;
      // With 3, 7 and 8 wanted and places 5 to 8 in the batch, 3 is skipped and kept[1] and
      // kept[2] are filled.
      if (next_ < wanted.size() && wanted[next_] == place.blockIndex) version_.kept[next_] = place.position;
      version_.last = place.position;
    }
  }

 private:
  Version& version_;
  std::size_t next_ = 0;
};

}  // namespace

const Point3& Version::after(long long index) const {
  // Tested first, as the last block need not be kept. With no blocks at all, index -1 gives the
  // start point.
  if (index == blocks - 1) return last;
  auto at = std::lower_bound(keptIndices.begin(), keptIndices.end(), index);
  return kept[std::size_t(at - keptIndices.begin())];
}

void convertVersion(ProgramText& source, const Settings& settings, const BlockList& kept, Version& version,
                    RecordWriter* survey) {
  version.keptIndices.resize(std::size_t(kept.size()));
  for (long long k = 0; k < kept.size(); ++k) version.keptIndices[std::size_t(k)] = kept.indexOf(k);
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
      .writers = {&version.figures, &version.notes, &positions, survey},
      .findNotes = true,
      .findPlaces = true,
      .findMoves = survey != nullptr,
      .workers = settings.workers >= 0 ? settings.workers : RecordStream::workersFor(RecordStream::kMaxWorkers),
      .finders = settings.finders,
      .slots = RecordStream::kMaxSlots,
  });
  converter.run();
  version.blocks = converter.blocksRead();
  version.readFailed = input.failed();
}

}  // namespace trajecta::compare

#include "compare/comparison.h"

#include "platform/batch_queue.h"

namespace trajecta::compare {

long long Comparison::differences() const {
  long long count = 0;
  for (const Hunk& h : alignment.hunks) {
    long long o = static_cast<long long>(wordedBlocks(alignment, h, true).size());
    long long n = static_cast<long long>(wordedBlocks(alignment, h, false).size());
    count += o > n ? o : n;
  }
  return count;
}

void compareVersions(ProgramText& older, ProgramText& newer, const Settings& settings, Comparison& c) {
  align(older, newer, settings.colourByTool, c.alignment);
  if (c.alignment.readFailed) {
    c.readFailed = true;
    return;
  }
  // The older version on a thread of its own while this one converts the
  // newer; both on this one where no thread can be had.
  // With tools, the same passes survey the tool's moves for the cut.
  if (settings.tools != nullptr) {
    c.olderCut = std::make_unique<VersionCut>();
    c.newerCut = std::make_unique<VersionCut>();
  }
  cut::MoveSurvey* olderSurvey = c.olderCut ? &c.olderCut->survey : nullptr;
  cut::MoveSurvey* newerSurvey = c.newerCut ? &c.newerCut->survey : nullptr;
  {
    ThreadGroup thread;
    bool apart =
        thread.start(1, [&] { convertVersion(older, settings, c.alignment.oldKept, c.older, olderSurvey); }) == 1;
    if (!apart) convertVersion(older, settings, c.alignment.oldKept, c.older, olderSurvey);
    convertVersion(newer, settings, c.alignment.newKept, c.newer, newerSurvey);
  }
  if (c.older.readFailed || c.newer.readFailed || c.older.blocks != c.alignment.oldBlocks ||
      c.newer.blocks != c.alignment.newBlocks) {
    c.readFailed = true;
    return;
  }
  comparePaths(c.alignment, c.older, c.newer, c.path);
  compareFigures(c.older, c.newer, c.figures);
  compareNotes(c.alignment, c.older, c.newer, c.notes);
  if (c.olderCut == nullptr) return;
  if (!prepareCut(*c.olderCut, *c.newerCut, *settings.tools, settings.stock, settings.resolution, c.cut)) return;
  // One stock and one grid for both, so that an unchanged program removes
  // the same to the last cell.
  {
    ThreadGroup thread;
    bool apart = thread.start(1, [&] { cutVersion(older, settings, c.cut, *c.olderCut); }) == 1;
    if (!apart) cutVersion(older, settings, c.cut, *c.olderCut);
    cutVersion(newer, settings, c.cut, *c.newerCut);
  }
  if (c.olderCut->readFailed || c.newerCut->readFailed || c.olderCut->blocks != c.older.blocks ||
      c.newerCut->blocks != c.newer.blocks) {
    c.readFailed = true;
    return;
  }
  compareCuts(c.alignment, *c.olderCut, *c.newerCut, c.cut);
}

}  // namespace trajecta::compare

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

void compareVersions(Source& older, Source& newer, const Settings& settings, Comparison& c) {
  align(older, newer, settings.colourByTool, c.alignment);
  if (c.alignment.readFailed) {
    c.readFailed = true;
    return;
  }
  // The older version on a thread of its own while this one converts the
  // newer; both on this one where no thread can be had.
  {
    ThreadGroup thread;
    bool apart = thread.start(1, [&] { convertVersion(older, settings, c.alignment.oldKept, c.older); }) == 1;
    if (!apart) convertVersion(older, settings, c.alignment.oldKept, c.older);
    convertVersion(newer, settings, c.alignment.newKept, c.newer);
  }
  if (c.older.readFailed || c.newer.readFailed || c.older.blocks != c.alignment.oldBlocks ||
      c.newer.blocks != c.alignment.newBlocks) {
    c.readFailed = true;
    return;
  }
  comparePaths(c.alignment, c.older, c.newer, c.path);
  compareFigures(c.older, c.newer, c.figures);
  compareNotes(c.alignment, c.older, c.newer, c.notes);
}

}  // namespace trajecta::compare

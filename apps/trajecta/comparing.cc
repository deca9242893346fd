#include "apps/trajecta/comparing.h"

#include <memory>

#include "apps/trajecta/program_file.h"
#include "compare/comparison.h"
#include "compare/report.h"
#include "convert/texts.h"
#include "platform/console.h"
#include "platform/files.h"

namespace trajecta::cli {

namespace {

// A version's file, read from its start for each pass.
class FileSource : public compare::Source {
 public:
  explicit FileSource(File& file) : file_(file) {}
  ByteSource* fromStart() override { return file_.seek(0) ? &file_ : nullptr; }

 private:
  File& file_;
};

}  // namespace

int compareVersions(const convert::Options& options) {
  const std::string& olderName = options.programs[0];
  const std::string& newerName = options.programs[1];
  // Two files, even for one name: the versions are read side by side.
  File olderFile, newerFile;
  if (!openProgram(olderName, olderFile) || !openProgram(newerName, newerFile)) return kCompareFailed;
  compare::Settings settings;
  settings.rules = options.edition == 1 ? &kFirstEdition : &kSecondEdition;
  settings.start = options.start;
  settings.colourByTool = options.colourByTool;
  FileSource older(olderFile), newer(newerFile);
  auto comparison = std::make_unique<compare::Comparison>();
  compare::compareVersions(older, newer, settings, *comparison);
  if (comparison->readFailed) {
    // Which one: the one whose file no longer reads from its start.
    bool olderFailed = comparison->older.readFailed || !olderFile.seek(0);
    sayError(olderFailed ? olderName : newerName, convert::texts::kUnreadable);
    return kCompareFailed;
  }
  if (!options.quiet) compare::writeReport(console::output(), olderName.c_str(), newerName.c_str(), *comparison);
  return comparison->samePath() ? kSamePaths : kPathsDiffer;
}

}  // namespace trajecta::cli

/*
 * Opens two versions of a program, compares them and gives the outcome as an exit status, with an
 * optional page file and a text report. The comparison object is filled first and feeds everything
 * after it: the failure checks, the page, the report and the status. A failure ends the run early
 * with a message and kCompareFailed, and a page file already opened is abandoned on the way out.
 */
#include "apps/trajecta/comparing.h"

#include <memory>

#include "apps/trajecta/file_text.h"
#include "apps/trajecta/program_file.h"
#include "compare/comparison.h"
#include "compare/page.h"
#include "compare/report.h"
#include "convert/output_kinds.h"
#include "convert/summary.h"
#include "convert/texts.h"
#include "platform/console.h"
#include "platform/files.h"

namespace trajecta::cli {

namespace {

// A comparison's cut fails as a conversion's does.
static_assert(int(compare::CutChanges::kNoDiameter) == int(convert::CutResult::kNoDiameter) &&
              int(compare::CutChanges::kTooManyTools) == int(convert::CutResult::kTooManyTools) &&
              int(compare::CutChanges::kGridTooLarge) == int(convert::CutResult::kGridTooLarge));

}  // namespace

int compareVersions(const convert::Options& options) {
  const std::string& olderName = options.programs[0];
  const std::string& newerName = options.programs[1];
  // Two files, even for one name: the versions are read side by side.
  File olderFile, newerFile;
  // The older version is opened first, and a failure there skips the newer, so only one is named
  // even when neither can be opened. openProgram has already said why.
  if (!openProgram(olderName, olderFile) || !openProgram(newerName, newerFile)) return kCompareFailed;
  const compare::Settings settings = convert::compareSettingsFor(options);
  FileText older(olderFile), newer(newerFile);
  auto comparison = std::make_unique<compare::Comparison>();
  compare::compareVersions(older, newer, settings, *comparison);
  if (comparison->readFailed) {
    // Which one: the one whose file no longer reads from its start.
    bool olderFailed = comparison->older.readFailed || !olderFile.seek(0);
    sayError(olderFailed ? olderName : newerName, convert::texts::kUnreadable);
    return kCompareFailed;
  }
  const compare::CutChanges& cut = comparison->cut;
  if (cut.failure != compare::CutChanges::kNone) {
    // The same kinds of failure as a conversion's cut, said of the version.
    convert::CutResult why;
    // The cast goes by number, which the static_assert above keeps equal for the three kinds of
    // failure.
    why.failure = static_cast<convert::CutResult::Failure>(cut.failure);
    why.tool = cut.tool;
    why.fittingCell = cut.fittingCell;
    convert::writeCutFailed(cut.olderFailed ? olderName : newerName, why);
    return kCompareFailed;
  }
  std::string written;
  if (options.formatsGiven) {
    // The page: -o's name, or the newer's with .compare.html in -d.
    std::string name = options.output.empty()
                           ? convert::outputNameFor(newerName, "compare.html", options.directory)
                           : options.output;
    if (!options.directory.empty() && !makeDirectories(options.directory)) {
      sayError(options.directory, convert::texts::kNoDirectory);
      return kCompareFailed;
    }
    OutputFile file;
    OutputFile::Opened opened = file.open(name.c_str(), newerFile);
    FileIdentity page, program;
    // open() was given only the newer program to check against, so the older is compared here by
    // file identity. Without this, -o naming the older version would replace it.
    if (opened == OutputFile::kOpened && file.identify(page) && olderFile.identify(program) && page == program)
      opened = OutputFile::kSameFile, file.abandon();
    if (opened != OutputFile::kOpened) {
      sayError(name, opened == OutputFile::kSameFile ? convert::texts::kIsTheProgram : convert::texts::kUnwritable);
      return kCompareFailed;
    }
    TextOutput text(file);
    if (!compare::writePage(text, olderName.c_str(), newerName.c_str(), *comparison, older, newer, settings)) {
      file.abandon();
      sayError(newerName, convert::texts::kChanged);
      return kCompareFailed;
    }
    // The text layer is flushed before the commit, since bytes still buffered there would be
    // missing from the finished file; a failed flush skips the commit.
    if (!text.flush() || !file.commit()) {
      file.abandon();
      sayError(name, convert::texts::kUnwritable);
      return kCompareFailed;
    }
    written = name;
  }
  if (!options.quiet) {
    compare::writeReport(console::output(), olderName.c_str(), newerName.c_str(), *comparison);
    if (!written.empty()) {
      console::write(convert::texts::kWritten);
      console::writeName(written.c_str());
      console::write("\n");
    }
  }
  // With quiet set and no page asked for, this status is the only answer.
  return comparison->same() ? kSamePaths : kPathsDiffer;
}

}  // namespace trajecta::cli

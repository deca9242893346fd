#include "apps/trajecta/run.h"

#include <memory>

#include "apps/trajecta/comparing.h"
#include "apps/trajecta/file_text.h"
#include "apps/trajecta/program_file.h"
#include "convert/conversion.h"
#include "convert/options.h"
#include "convert/output_kinds.h"
#include "convert/summary.h"
#include "convert/texts.h"
#include "numbers/number_format.h"
#include "platform/console.h"
#include "platform/files.h"

namespace trajecta::cli {

// The batch run is the library's conversion, program after program.
using namespace convert;

namespace {

// One output of a program, on its way to its file.
struct Output {
  explicit Output(const OutputKind& kind) : extension(kind.extension), format(kind.format), slot(kind.slot) {}
  const char* extension;
  Format format;
  TextOutput* Outputs::*slot;  // where the conversion takes it
  std::string name;
  OutputFile file;
  std::unique_ptr<TextOutput> text;  // none unless the file is open
};

// The files this run has written, so that no program's output replaces
// another's.
class Written {
 public:
  bool has(const FileIdentity& identity) const {
    for (const FileIdentity& w : files_)
      if (w == identity) return true;
    return false;
  }
  void add(const FileIdentity& identity) { files_.push_back(identity); }

 private:
  std::vector<FileIdentity> files_;
};

// Converts one program into its outputs; gives kAllWritten, or
// kSomeFailed when anything failed, or kUsageError when the tools or the
// stock given cannot cut it (and nothing is written).
Status convertOne(const std::string& program, const Options& options, Written& written) {
  File input;
  if (!openProgram(program, input)) return kSomeFailed;
  bool sound = true;
  Output outputs[4] = {Output(kOutputKinds[0]), Output(kOutputKinds[1]), Output(kOutputKinds[2]),
                       Output(kOutputKinds[3])};
  Outputs to;
  std::string name = program.substr(fileNameStart(program));
  to.name = name.c_str();
  for (Output& output : outputs) {
    if ((options.formats & output.format) == 0) continue;
    output.name = options.output.empty() ? outputNameFor(program, output.extension, options.directory)
                                         : options.output;
    FileIdentity identity;
    OutputFile::Opened opened = output.file.open(output.name.c_str(), input);
    if (opened == OutputFile::kSameFile) {
      sayError(output.name, texts::kIsTheProgram);
      sound = false;
      continue;
    }
    if (opened != OutputFile::kOpened) {
      sayError(output.name, texts::kUnwritable);
      sound = false;
      continue;
    }
    // A file of an earlier program of this run is not written over.
    if (output.file.identify(identity) && written.has(identity)) {
      output.file.abandon();
      sayError(output.name, texts::kWrittenBefore);
      sound = false;
      continue;
    }
    output.text = std::make_unique<TextOutput>(output.file);
    to.*output.slot = output.text.get();
  }

  Settings settings = settingsFor(options);
  // The summary and the page show the notes.
  settings.notes = !options.quiet || (options.formats & kHtml) != 0;
  auto result = std::make_unique<Result>();
  FileText text(input);
  convert::convert(text, settings, to, *result);
  if (result->readFailed || result->changed) {
    sayError(program, result->readFailed ? texts::kUnreadable : texts::kChanged);
    for (Output& output : outputs) output.file.abandon();
    return kSomeFailed;
  }
  if (result->cut.failure != CutResult::kNone) {
    writeCutFailed(program, result->cut);
    for (Output& output : outputs) output.file.abandon();
    return kUsageError;
  }

  std::vector<std::string> names;
  for (Output& output : outputs) {
    if (output.text == nullptr) continue;
    FileIdentity identity;
    if (!output.text->flush() || !output.file.commit()) {
      output.file.abandon();
      sayError(output.name, texts::kUnwritable);
      sound = false;
      continue;
    }
    if (output.file.identify(identity)) written.add(identity);
    names.push_back(output.name);
  }
  if (!options.quiet) writeSummary(program, *result, names);
  return sound ? kAllWritten : kSomeFailed;
}

}  // namespace

int run(const std::vector<std::string>& arguments) {
  Parsed parsed = parseArguments(arguments);
  if (*parsed.error != '\0') {
    writeUsageError(parsed);
    return kUsageError;
  }
  const Options& options = parsed.options;
  if (options.help) {
    console::write(texts::kHelp);
    return kAllWritten;
  }
  if (options.version) {
    console::write("trajecta " TRAJECTA_VERSION "\n");
    return kAllWritten;
  }
  if (options.compare) return compareVersions(options);
  if (!options.directory.empty() && !makeDirectories(options.directory)) {
    sayError(options.directory, texts::kNoDirectory);
    return kSomeFailed;
  }
  // The gravest status of the programs'.
  int status = kAllWritten;
  Written written;
  for (const std::string& program : options.programs) {
    int one = convertOne(program, options, written);
    if (one > status) status = one;
  }
  return status;
}

}  // namespace trajecta::cli

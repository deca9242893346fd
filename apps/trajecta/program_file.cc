#include "apps/trajecta/program_file.h"

#include "convert/texts.h"
#include "platform/console.h"

namespace trajecta::cli {

namespace texts = convert::texts;

namespace {

// Why a program that is `kind` on disk cannot be read. A name that cannot
// be looked at (no permission on the way to it) is a file not to be read,
// not one that is missing or of another kind.
const char* whyUnread(PathKind kind) {
  switch (kind) {
    case PathKind::kMissing: return texts::kNotFound;
    case PathKind::kDirectory:
    case PathKind::kOther: return texts::kNotAFile;
    case PathKind::kRegular:
    case PathKind::kUnknown: break;
  }
  return texts::kUnreadable;
}

}  // namespace

void sayError(const std::string& name, const char* what) {
  console::writeErrorName(name.c_str());
  console::writeError(what);
}

bool openProgram(const std::string& program, File& file) {
  PathKind kind = pathKind(program.c_str());
  if ((kind != PathKind::kRegular && kind != PathKind::kUnknown) || !file.openForReading(program.c_str())) {
    // A file that would not open is looked at again: it may have gone, or
    // become something else, in between.
    sayError(program, whyUnread(kind == PathKind::kRegular ? pathKind(program.c_str()) : kind));
    return false;
  }
  return true;
}

}  // namespace trajecta::cli

// trajecta: any number of control programs converted, each into the
// outputs asked for, with a summary of each.
#pragma once

#include <string>
#include <vector>

#include "apps/trajecta/conversion.h"
#include "apps/trajecta/options.h"

namespace trajecta::cli {

// Exit statuses.
enum Status { kAllWritten = 0, kSomeFailed = 1, kUsageError = 2 };

// The output name for the program `path` and the extension `extension`:
// its file name with the part after its last dot replaced (a name without
// a dot gets the extension added), in `directory`, or beside the program
// when that is empty.
std::string outputNameFor(const std::string& path, const char* extension, const std::string& directory);

// The outputs of a conversion, in their order: the format that asks for
// each, its file's extension, and where the conversion takes it.
struct OutputKind {
  Format format;
  const char* extension;
  TextOutput* Outputs::*slot;
};
inline constexpr OutputKind kOutputKinds[3] = {
    {kLsp, "lsp", &Outputs::script}, {kDxf, "dxf", &Outputs::dxf}, {kHtml, "html", &Outputs::html}};

// The settings of a conversion by `options`, the notes not looked for.
Settings settingsFor(const Options& options);

// Runs trajecta with the arguments after its name; gives the exit status.
int run(const std::vector<std::string>& arguments);

}  // namespace trajecta::cli

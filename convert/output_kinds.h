// The outputs a program is converted into, and their files' names.
#pragma once

#include <string>

#include "convert/conversion.h"
#include "convert/options.h"

namespace trajecta::convert {

// The outputs of a conversion, in their order: the format that asks for
// each, its file's extension, and where the conversion takes it.
struct OutputKind {
  Format format;
  const char* extension;
  TextOutput* Outputs::*slot;
};
inline constexpr OutputKind kOutputKinds[4] = {{kLsp, "lsp", &Outputs::script},
                                               {kDxf, "dxf", &Outputs::dxf},
                                               {kHtml, "html", &Outputs::html},
                                               {kStl, "stl", &Outputs::stl}};

// The output name for the program `path` and the extension `extension`:
// its file name with the part after its last dot replaced (a name without
// a dot gets the extension added), in `directory`, or beside the program
// when that is empty.
std::string outputNameFor(const std::string& path, const char* extension, const std::string& directory);

}  // namespace trajecta::convert

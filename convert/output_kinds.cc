/*
 * Builds an output file's name from its program's path.
 */
#include "convert/output_kinds.h"

#include "platform/files.h"

namespace trajecta::convert {

std::string outputNameFor(const std::string& path, const char* extension, const std::string& directory) {
  // The dot is sought in the file name alone, so one in a directory's name cuts nothing off.
  std::size_t start = fileNameStart(path);
  std::string name = path.substr(start);
  std::size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::string file = stem + "." + extension;
  return directory.empty() ? path.substr(0, start) + file : joinPath(directory, file);
}

}  // namespace trajecta::convert

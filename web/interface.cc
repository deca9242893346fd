/*
 * Writes the output formats and kDrawnColumns as one JSON object, both in array order, because the
 * script addresses files and columns by their position there.
 */
#include "web/interface.h"

#include "web/json_text.h"

namespace trajecta::web {

std::string interfaceText(const char* const* formats, int formatCount) {
  JsonText json;
  json.open('{').key("files").open('[');
  for (int f = 0; f < formatCount; ++f) json.string(formats[f]);
  json.close(']').key("columns").open('[');
  for (const DrawnColumn& c : kDrawnColumns) {
    json.open('{')
        .key("table")
        .string(c.table == DrawnRows::kElements ? "elements" : "blocks")
        .key("name")
        .string(c.name)
        .key("type")
        .string(c.type)
        .key("width")
        .integer(c.width)
        .close('}');
  }
  json.close(']').close('}');
  // Copied, as the buffer goes with the local json.
  return std::string(json.text());
}

}  // namespace trajecta::web

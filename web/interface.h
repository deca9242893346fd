// The module's interface, described once, here: what trajecta.js reads
// from the module. The small results go over as one JSON text (results.h);
// the files' bytes and the drawing's tables as they are made, the tables'
// columns as the table below gives them. The script asks for this
// description (trajecta_interface) and takes everything by it, so that a
// column or a file is added here and nowhere else.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>

#include "web/drawn_table.h"

namespace trajecta::web {

// Bytes that the script copies out.
struct Span {
  const void* data = nullptr;
  long size = 0;
};

// The two tables of the drawing, each an object of the result.
enum class DrawnRows { kElements, kBlocks };

// A column of a table: the result's `elements.<name>` or `blocks.<name>`,
// a typed array of `type` with `width` entries a row.
struct DrawnColumn {
  DrawnRows table;
  const char* name;
  const char* type;
  int width;
  // The column's first `rows` rows as the table holds them.
  Span (*rows)(const DrawnTable& drawn, std::size_t rows);
};

namespace described {

template <class T>
constexpr const char* arrayType() {
  static_assert(sizeof(int) == 4, "an int is an Int32Array's entry");
  if constexpr (std::is_same_v<T, unsigned char>) return "Uint8Array";
  else if constexpr (std::is_same_v<T, int>) return "Int32Array";
  else if constexpr (std::is_same_v<T, double>) return "Float64Array";
}

template <auto member, int width>
Span rowsOf(const DrawnTable& drawn, std::size_t rows) {
  const auto& column = drawn.*member;
  return {column.data(), long(rows * width * sizeof(column[0]))};
}

template <auto member, int width>
constexpr DrawnColumn column(DrawnRows table, const char* name) {
  using Entry = typename std::remove_cvref_t<decltype(std::declval<DrawnTable>().*member)>::value_type;
  return {table, name, arrayType<Entry>(), width, &rowsOf<member, width>};
}

}  // namespace described

// The columns, in the order the script numbers them (trajecta_rows). A
// table's count of rows is any of its columns' entries over its width.
inline constexpr DrawnColumn kDrawnColumns[] = {
    described::column<&DrawnTable::kind, 1>(DrawnRows::kElements, "kind"),
    described::column<&DrawnTable::block, 1>(DrawnRows::kElements, "block"),
    described::column<&DrawnTable::layer, 1>(DrawnRows::kElements, "layer"),
    described::column<&DrawnTable::colour, 1>(DrawnRows::kElements, "colour"),
    described::column<&DrawnTable::top, 4>(DrawnRows::kElements, "top"),
    described::column<&DrawnTable::front, 4>(DrawnRows::kElements, "front"),
    described::column<&DrawnTable::side, 4>(DrawnRows::kElements, "side"),
    described::column<&DrawnTable::centre, 2>(DrawnRows::kElements, "centre"),
    described::column<&DrawnTable::radius, 1>(DrawnRows::kElements, "radius"),
    described::column<&DrawnTable::sweep, 2>(DrawnRows::kElements, "sweep"),
    described::column<&DrawnTable::blockLine, 1>(DrawnRows::kBlocks, "line"),
    described::column<&DrawnTable::blockColumn, 1>(DrawnRows::kBlocks, "column"),
    described::column<&DrawnTable::blockPosition, 3>(DrawnRows::kBlocks, "position"),
};
inline constexpr int kDrawnColumnCount = int(std::size(kDrawnColumns));

// The description as the script reads it: { "files": [the formats, by the
// number the files' bytes come with], "columns": [{ "table", "name",
// "type", "width" }, by number] }.
std::string interfaceText(const char* const* formats, int formatCount);

}  // namespace trajecta::web

// The small results of a conversion as the module hands them to the
// script: one JSON text, parsed once there.
//
//   { "summary": trajecta's summary (UTF-8),
//     "figures": { "blocks", "layers": [{ "name", "lines", "arcs", "length", "lengthText" }],
//                  "total": { "lines", "arcs", "length", "lengthText" },
//                  "extents": { "min": [x, y, z], "max": [x, y, z] } or null },
//     "reasons": [the texts of the reasons a block draws nothing],
//     "omissions": [{ "block", "n", "reason" (its index in reasons), "at": [x, y, z] }],
//     "notes": [{ "block", "n" (null for none), "line", "column", "length", "kind", "text" }],
//     "notesLeftOut": [{ "line", "count" }: the notes of a line that `notes` left out],
//     "cut": null, or with tools { "stock": { "min": [x, y, z], "max": [x, y, z] }, "cell", "nx", "ny",
//            "tools": [{ "tool", "diameter", "cornerRadius", "removed" (mm3), "lowestZ",
//                        "lowestBlock" (its N, null where the tool cut nothing) }],
//            "removed" (mm3) },
//     "layerIndexes": [the index in figures.layers of each layer number of elements.layer] }
//
// or, for a command line trajecta does not take, { "errors": what it says
// on its standard error }. "lengthText" is the length as the summary
// writes it; "block" a block's index in reading order, "n" its N. The
// notes are the reader's and the cut's, by their blocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion.h"
#include "drawing/figures.h"
#include "engine/note_list.h"
#include "web/json_text.h"

namespace trajecta::web {

// Writes the results into `json` (emptied first).
void writeResults(std::string_view summary, long long blocks, drawing::Figures& figures, NoteList& notes,
                  convert::CutResult& cut, const std::vector<int>& layerIndexes, JsonText& json);

// Writes the errors' text into `json` (emptied first).
void writeErrors(std::string_view errors, JsonText& json);

}  // namespace trajecta::web

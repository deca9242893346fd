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
//
// A comparison (trajecta --compare) gives instead
//
//   { "report": trajecta's report (UTF-8), "same": the status 0,
//     "blocks": [the older's, the newer's],
//     "differences": [{ "kind": "changed", "removed" or "added", "older", "newer" (blocks or null),
//                       "at": the newer block where it stands (for a removal the one after it, or
//                       the last; null of no block), "text": its line of the report }],
//     "differenceCount",
//     "path": { "parted", "partedAt": a step or null, "largest": { "distance", "at": a step } or null,
//               "shifts": [{ "from", "to" (a step, null to the end), "offset": [x, y, z] }],
//               "meetings": [steps] },
//     "figures": { "layers": [{ "name", "kind": "appears", "goes" or "changed", "before", "after" }],
//                  "total": { "before", "after" } or null, "extents": { "before", "after" } or null },
//     "notes": { "gained": [notes of the newer], "lost": [notes of the older], "gainedCount", "lostCount" },
//     "cut": null, or with tools { "stock": { "min", "max" }, "cell",
//            "tools": [{ "tool", "older", "newer": { "removed", "lowestZ", "lowestBlock" } or null }],
//            "removed": { "before", "after" } or null, "notes": as "notes" } }
//
// where a block is { "block", "n" (null for none), "line", "column" }, a
// step { "older", "newer" (blocks or null), "offset": [x, y, z], "distance" },
// figures' before and after as "total" above (or null), extents as
// "extents" above. Only the first 256 notes of each kind are listed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compare/comparison.h"
#include "convert/conversion.h"
#include "drawing/figures.h"
#include "engine/note_list.h"
#include "web/json_text.h"

namespace trajecta::web {

// Writes the results into `json` (emptied first).
void writeResults(std::string_view summary, long long blocks, drawing::Figures& figures, NoteList& notes,
                  convert::CutResult& cut, const std::vector<int>& layerIndexes, JsonText& json);

// Writes the comparison's results into `json` (emptied first), with its
// report `report`.
void writeComparison(std::string_view report, const compare::Comparison& c, JsonText& json);

// Writes the errors' text into `json` (emptied first).
void writeErrors(std::string_view errors, JsonText& json);

}  // namespace trajecta::web

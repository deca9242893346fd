// The comparison as one self-contained HTML page (UTF-8) of the newer
// version: the report and the list of differences, the top view with the
// older path drawn grey under the newer and a mark at every difference,
// where the paths part and where they meet again, and the blocks that
// differ in both texts side by side, with a block of context either side.
// The list, the marks and the texts' rows link to each other; a check box
// shows or hides each path. Everything is there without script; the
// script lights a difference everywhere at once.
#pragma once

#include "compare/comparison.h"
#include "platform/text_io.h"

namespace trajecta::compare {

// Writes the page of comparison `c` of `older` (named `oldName`) with
// `newer`: both are converted once more, by `settings`, for their
// drawings. False when either could not be read again as before.
bool writePage(TextOutput& out, const char* oldName, const char* newName, const Comparison& c, ProgramText& older,
               ProgramText& newer, const Settings& settings);

}  // namespace trajecta::compare

// The page's bar and the column beside the drawing: the figures, the
// legend of the layers, the blocks not drawn and the reader's notes, each
// a section of the page.
#pragma once

#include "drawing/figures.h"
#include "engine/note_list.h"
#include "html/html_writer.h"
#include "html/sheet_layout.h"
#include "platform/text_io.h"

namespace trajecta::html {

// The bar above the views for the program `info`, its printed sheet at
// `scale`: its name, the fit button, the blocks' slider, the scale and the
// status line; then opens the column, with what a long program gives up.
void writeBar(const PageInfo& info, const Scale& scale, TextOutput& out);
// The figures of the program `info` and its drawing.
void writeFigures(const PageInfo& info, drawing::Figures& figures, TextOutput& out);
// The layers with their check boxes and figures, and those of the marks of
// the blocks not drawn and of the `leftOut` moves left out of the drawing.
void writeLegend(drawing::Figures& figures, long long leftOut, TextOutput& out);
// The blocks not drawn, with why.
void writeOmissions(drawing::Figures& figures, TextOutput& out);
// The reader's notes, then those of the cut of `info`, if any.
void writeNotes(const PageInfo& info, NoteList& notes, TextOutput& out);

}  // namespace trajecta::html

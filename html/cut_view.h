// The page's fourth view: the stock as the program leaves it, seen from
// above as a shaded relief (lit from one side, coloured by depth), with
// the top view's path over it, shown or hidden by a check box.
#pragma once

#include "cut/cut_writer.h"
#include "cut/height_field.h"
#include "drawing/views.h"
#include "platform/text_io.h"

namespace trajecta::html {

// The id of the top view's drawing, which the cut's view shows again.
inline constexpr char kTopDrawingId[] = "dr-top";

// The view's style, written into pages that have it: the four views two
// by two, the check box at the upper right; not on the printed sheet,
// whose layouts are of the three.
inline constexpr char kCutViewStyle[] =
    "#views.cut{grid-template-columns:1fr 1fr}\n#views.cut #top{grid-row:auto}\n"
    "#cut label{position:absolute;right:8px;top:3px;color:#999;font-size:12px}\n"
    "#cutpath{position:absolute;right:44px;top:3px;margin:0}\n"
    "#cutpath:not(:checked)~svg .cp{display:none}\n"
    "@media print{#cut{display:none}}\n";

// The cut's view's box: the stock's with the views' margin, widened to
// the top view's `top`, so that the path shows whole over it.
drawing::ViewBox cutViewBox(const cut::Stock& stock, const drawing::ViewBox& top);

// Writes the view's <figure id="cut">: the relief as a PNG in the
// stock's place, the path a <use> of the top view's drawing (whose <g>
// has the id kTopDrawingId) under a check box that hides it without the
// page's script.
void writeCutView(const cut::HeightField& field, const drawing::ViewBox& box, TextOutput& out);

// The cut's rows of the page's figures: the stock's box, what each tool
// removed and how deep it went, and the whole cut's volume.
void writeCutFigures(const cut::CutWriter& cut, const cut::Stock& stock, TextOutput& out);

}  // namespace trajecta::html

// The printed sheet of the preview page: A4 across, the views laid out
// beside the column of figures at the largest drafting scale at which they
// fit, each with a scale bar and arrows sized for paper. Pure functions of
// the views' boxes.
#pragma once

#include "drawing/views.h"

namespace trajecta::html {

// The room for the views on the sheet (A4 across, its margins, the column
// of figures and the title taken off), in mm, the room a view's caption
// takes above it and the gap between two views.
constexpr double kPrintWidth = 192;
constexpr double kPrintHeight = 180;
constexpr double kPrintCaption = 5;
constexpr double kPrintGap = 4;
// An arrow's length on the sheet, in mm.
constexpr double kPrintArrow = 2.5;
// The height of the scale bar's label on the sheet, in mm.
constexpr double kPrintLabel = 3;

// The ways the sheet lays the views out: the front and side views side by
// side under the top view, all three one under the other, and the front
// and side views to the right of the top view.
constexpr int kSheetLayouts = 3;
// Layout `layout` as CSS grid areas.
// REQUIRES: 0 <= layout < kSheetLayouts.
const char* sheetAreas(int layout);

// A scale of the sheet: `paper` mm on the sheet for `drawing` mm.
struct Scale {
  double paper = 1;
  double drawing = 1;
};

// Whether the views of `boxes` (top, front, side) fit the sheet in
// `layout` at `scale`, paper mm per drawing mm.
bool fitsSheet(const drawing::ViewBox boxes[drawing::kViews], int layout, double scale);

// The largest of the drafting scales (100:1 to 2:1, 1:1, then 1:1.5 to
// 1:10, 1:15 to 1:100 and so on) at which the views of `boxes` fit the
// sheet in `layout`; the smallest tried (1:1e15) when none does.
Scale scaleToFit(const drawing::ViewBox boxes[drawing::kViews], int layout);

// The sheet's layout and scale: of the layouts the one with the largest
// scale, the first of those of the same.
struct Sheet {
  int layout = 0;
  Scale scale;
  double paperPerDrawing() const { return scale.paper / scale.drawing; }
};
Sheet layOutSheet(const drawing::ViewBox boxes[drawing::kViews]);

// The scale bar's rule, for the sheet and the screen alike: a view's width
// cut into kBarParts, the bar the largest of kBarSteps (ascending) times a
// power of ten that is no longer than one part. The page hands it to its
// script.
constexpr int kBarParts = 5;
constexpr double kBarSteps[] = {1, 2, 5};

// The length of a scale bar for a view `width` mm wide, by the rule: 1, 2
// or 5 times a power of ten, the largest of them up to a fifth of the
// width.
double barLength(double width);

// The scale bar of a view on the sheet: at the lower right of `box`, in
// the SVG's coordinates (the vertical axis down), its label `label` mm
// high at `paperPerDrawing`.
struct ScaleBar {
  double x = 0, y = 0;  // where the bar's left end stands
  double length = 0;
  double label = 0;
};
ScaleBar scaleBarOf(const drawing::ViewBox& box, double paperPerDrawing);

}  // namespace trajecta::html

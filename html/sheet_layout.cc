/*
 * Chooses how the three views share the printed sheet and at what round scale, and sizes the scale
 * bar drawn with a view. For each arrangement it finds the largest scale from a fixed series at
 * which the views fit, then keeps the arrangement with the largest of these. The layout number
 * ties the parts together: the area strings and the size sums must describe the same arrangement
 * for the same number.
 */
#include "html/sheet_layout.h"

#include <cmath>

namespace trajecta::html {

using drawing::ViewBox;

// `layout` is used as an index unchecked, so it must be from 0 to kSheetLayouts - 1.
const char* sheetAreas(int layout) {
  static constexpr const char* kAreas[kSheetLayouts] = {
      "\"top top\" \"front side\"",
      "\"top\" \"front\" \"side\"",
      "\"top front\" \"top side\"",
  };
  return kAreas[layout];
}

// Only the views grow with the scale; gaps and captions are added in paper millimetres. Layout 0
// has two rows, hence two captions and one gap in its height.
bool fitsSheet(const ViewBox boxes[drawing::kViews], int layout, double scale) {
  const ViewBox &top = boxes[0], &front = boxes[1], &side = boxes[2];
  double width, height;
  if (layout == 0) {
    width = std::fmax(top.width * scale, (front.width + side.width) * scale + kPrintGap);
    height = (top.height + std::fmax(front.height, side.height)) * scale + 2 * kPrintCaption + kPrintGap;
  } else if (layout == 1) {
    width = std::fmax(top.width, std::fmax(front.width, side.width)) * scale;
    height = (top.height + front.height + side.height) * scale + 3 * kPrintCaption + 2 * kPrintGap;
  } else {
    width = (top.width + std::fmax(front.width, side.width)) * scale + kPrintGap;
    // The left column has one view and one caption, the right column two of each and a gap; the
    // taller column decides.
    height = std::fmax(top.height * scale + kPrintCaption,
                       (front.height + side.height) * scale + 2 * kPrintCaption + kPrintGap);
  }
  return width <= kPrintWidth && height <= kPrintHeight;
}

Scale scaleToFit(const ViewBox boxes[drawing::kViews], int layout) {
  static constexpr double kLarger[] = {100, 50, 40, 20, 10, 5, 4, 2.5, 2, 1};
  static constexpr double kSmaller[] = {1.5, 2, 2.5, 4, 5, 7.5, 8, 10};
  // The list falls, so the first scale that fits is the largest.
  for (double paper : kLarger) {
    if (fitsSheet(boxes, layout, paper)) return {paper, 1};
  }
  double drawing = 1;
  // Goes on with 1:1.5, 1:2 up to 1:10, then 1:15, 1:20 and so on. If nothing fits, the last scale
  // tried is returned all the same.
  for (double power = 1; power < 1e15; power *= 10) {
    for (double step : kSmaller) {
      drawing = step * power;
      if (fitsSheet(boxes, layout, 1 / drawing)) return {1, drawing};
    }
  }
  return {1, drawing};
}

Sheet layOutSheet(const ViewBox boxes[drawing::kViews]) {
  // Starts from scale 0, which any found scale beats; on a tie the lower layout number stays.
  Sheet sheet{0, {0, 1}};
  for (int layout = 0; layout < kSheetLayouts; ++layout) {
    Scale scale = scaleToFit(boxes, layout);
    if (scale.paper / scale.drawing > sheet.paperPerDrawing()) sheet = {layout, scale};
  }
  return sheet;
}

// `width` must be above zero for the logarithm. A part of 37 has unit 10, and the bar becomes the
// last of kBarSteps not above 3.7, times 10; the steps must therefore rise.
double barLength(double width) {
  double part = width / kBarParts;
  double unit = std::pow(10.0, std::floor(std::log10(part)));
  double bar = kBarSteps[0] * unit;
  for (double step : kBarSteps) {
    if (part >= step * unit) bar = step * unit;
  }
  return bar;
}

ScaleBar scaleBarOf(const ViewBox& box, double paperPerDrawing) {
  ScaleBar bar;
  bar.length = barLength(box.width);
  // Divided by the scale so that it prints at kPrintLabel: at 1:2 it is twice that in the drawing.
  bar.label = kPrintLabel / paperPerDrawing;
  // The bar's right end lies at 96% of the width: 192 in a box from 0 to 200.
  bar.x = box.x + box.width * 0.96 - bar.length;
  bar.y = -box.y - box.height * 0.04;
  return bar;
}

}  // namespace trajecta::html

// The colours of the CAD's colour index, as the page draws the tools'.
#pragma once

namespace trajecta::html {

// The colour of AutoCAD colour index `index` as 0xRRGGBB: 1 to 9 the named
// colours and greys, 10 to 99 by the rule of the standard table (hues 15
// degrees apart, five shades of each, full and half saturation). The
// colours of the tools, 1 to 99; the table's later entries, which no tool
// reaches, have exceptions to the rule.
// REQUIRES: 1 <= index <= 99.
unsigned aciColour(int index);

}  // namespace trajecta::html

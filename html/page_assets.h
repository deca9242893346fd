// The fixed parts of the preview page: its style sheet and its script,
// the same for every page. They are the files html/page.css and
// html/page.js, embedded byte for byte at build time (cmake/embed.cmake),
// so that they are read, checked and tested as what they are. ASCII only:
// the script takes every word it shows from the page itself.
#pragma once

namespace trajecta::html {

// The style sheet, without its <style> tags: the dark screen and the
// printed sheet. The screen: the bar of controls on top; the figures and
// the legend on the left, the views in the middle (the top view large, the
// front and side views beside it), the program's text on the right. The
// drawing on black as in the CAD's model space; strokes keep their width
// in pixels whatever the zoom. Each element's colour comes from the class
// of its group (the generated .c<index> rules after this sheet).
extern const char kStyle[];
extern const long kStyleSize;

// The script, without its <script> tags: zoom and pan, the fit button,
// the layers' check boxes, elements and blocks linked both ways, and the
// slider and arrow keys that draw the path up to a block. It finds
// everything on the page as it stands: the top view's elements, a path
// each with its block in data-b; the front and side views' paths, each the
// elements of a run, one L for each, in the same order; the marks of the
// blocks not drawn; the program's text in one <pre>, a line for each block.
extern const char kScript[];
extern const long kScriptSize;

}  // namespace trajecta::html

// The fixed parts of the preview page: its style sheet and its script,
// the same for every page. ASCII only: the script takes every word it
// shows from the page itself.
#pragma once

namespace trajecta::html {

// The style sheet, without its <style> tags: the dark screen and the
// printed sheet.
extern const char kStyle[];
extern const long kStyleSize;

// The script, without its <script> tags: zoom and pan, the fit button,
// the layers' check boxes, elements and blocks linked both ways, and the
// slider and arrow keys that draw the path up to a block.
extern const char kScript[];
extern const long kScriptSize;

}  // namespace trajecta::html

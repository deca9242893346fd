// The fixed parts of the comparison's page: its style sheet and its
// script, the files compare/page.css and compare/page.js embedded byte for
// byte at build time (cmake/embed.cmake). ASCII only: every word the page
// shows is in the page itself.
#pragma once

namespace trajecta::compare {

// The style sheet, without its <style> tags: the differences and the
// report on the left, the view in the middle, the two texts side by side
// below; the older path grey under the newer.
extern const char kPageStyle[];
extern const long kPageStyleSize;

// The script, without its <script> tags: the two paths' check boxes, and
// a difference lit in the list, the view and the texts at once when any
// of them is clicked.
extern const char kPageScript[];
extern const long kPageScriptSize;

}  // namespace trajecta::compare

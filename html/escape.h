// Texts made HTML: a program's code page 866 bytes and a file's name, as
// the page shows them, in UTF-8.
#pragma once

#include "platform/text_io.h"

namespace trajecta::html {

// Writes `size` code page 866 bytes of a program's `text` into `out` as
// HTML text in UTF-8: &, < and > escaped, and every control character
// but the tab and the line feed shown in caret notation in an <i> of its
// own (<i>^@</i> for NUL, <i>^M</i> for CR): a lone CR would otherwise end
// the line and a NUL vanish, and few fonts have the control pictures.
// Gives the length.
// REQUIRES: `out` has room for kEscapedPerByte * size bytes.
constexpr long kEscapedPerByte = 9;
long escapeProgramText(const char* text, long size, char* out);

// Writes `name`, a file's name in the system's encoding, to `out` as HTML
// text in UTF-8, also fit for an attribute: &, <, > and " escaped, a byte
// that is not part of a well-formed sequence written as U+FFFD.
void writeName(const char* name, TextOutput& out);

}  // namespace trajecta::html

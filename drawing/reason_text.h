// What the summary, the page and the module say of a block that draws
// nothing: the text of its reason, written once, in the encodings of
// their readers.
#pragma once

#include "drawing/element.h"

namespace trajecta::drawing {

// The text of `reason`, UTF-8: the page's and the module's.
const char* reasonText(Omitted reason);

// The text of `reason`, code page 866: the console's.
const char* reasonTextCp866(Omitted reason);

}  // namespace trajecta::drawing

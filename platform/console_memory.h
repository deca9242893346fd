// The console of a WASI module, which has none: what the program would
// show on its standard output and its standard error is kept in memory,
// as a UTF-8 terminal would show it (the code page 866 texts in UTF-8, the
// names, UTF-8 already, as they are), for the page to take.
#pragma once

#include <string>

namespace trajecta::console {

// What was written to the standard output, and to the standard error,
// since the module began.
const std::string& shownOutput();
const std::string& shownErrors();

}  // namespace trajecta::console

// The entry of a program that takes its arguments as file names: the
// system's main calls programMain with the arguments in the system's
// encoding of names (on Windows UTF-8, from the wide command line).
#pragma once

namespace trajecta {

// Defined by the program; gives its exit status.
int programMain(int argc, char** argv);

}  // namespace trajecta

// What the POSIX sides of the platform do in their signal handlers.
#pragma once

#include <signal.h>

#include <cstring>

namespace trajecta {

// Ends the program as `signal` would have ended it without our handler:
// the default action put back and the signal raised again, delivered once
// the handler returns. Async-signal-safe.
inline void endAsByDefault(int signal) {
  struct sigaction defaults;
  std::memset(&defaults, 0, sizeof defaults);
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(signal, &defaults, nullptr);
  raise(signal);
}

}  // namespace trajecta

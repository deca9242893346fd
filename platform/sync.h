// The locks and waits of the threads that share a conversion's work. Where
// the system has threads they are the standard library's; a build for
// WASI has none (its module runs on the page's one thread), and gets
// stand-ins: nothing to lock, and a wait that must never have to wait,
// since no other thread could end it.
#pragma once

#if defined(__wasi__)

namespace trajecta {

struct Mutex {};

class Guard {
 public:
  explicit Guard(Mutex&) {}
};

class Hold {
 public:
  explicit Hold(Mutex&) {}
  void lock() {}
  void unlock() {}
};

class Condition {
 public:
  // One thread: what it waits for is either so already or never will be.
  template <class Ready>
  void wait(Hold&, Ready ready) {
    if (!ready()) __builtin_trap();
  }
  void notify_one() {}
  void notify_all() {}
};

}  // namespace trajecta

#else

#include <condition_variable>
#include <mutex>

namespace trajecta {

using Mutex = std::mutex;
using Guard = std::lock_guard<std::mutex>;
using Hold = std::unique_lock<std::mutex>;
using Condition = std::condition_variable;

}  // namespace trajecta

#endif

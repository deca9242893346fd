#include "platform/buffer_pool.h"

#include <new>

#include "platform/sync.h"

namespace trajecta {

namespace {

// Enough for the rings of a conversion's streams, several buffers each.
constexpr int kKept = 32;

struct Kept {
  std::size_t size = 0;
  void* buffer = nullptr;
};

struct Pool {
  Mutex lock;
  Kept kept[kKept];
};

Pool& pool() {
  // Never destroyed: threads may give buffers back while the program ends.
  static Pool* const instance = new Pool;
  return *instance;
}

}  // namespace

void* takeBuffer(std::size_t size) {
  Pool& p = pool();
  {
    Guard hold(p.lock);
    for (Kept& k : p.kept) {
      if (k.buffer != nullptr && k.size == size) {
        void* buffer = k.buffer;
        k.buffer = nullptr;
        return buffer;
      }
    }
  }
  return ::operator new(size);
}

void giveBuffer(void* buffer, std::size_t size) {
  Pool& p = pool();
  {
    Guard hold(p.lock);
    for (Kept& k : p.kept) {
      if (k.buffer == nullptr) {
        k = {size, buffer};
        return;
      }
    }
  }
  ::operator delete(buffer);
}

}  // namespace trajecta

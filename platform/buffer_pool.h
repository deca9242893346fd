// Large buffers kept from one conversion for the next in the same process,
// so that a program converting many (the fuzz target, a batch of control
// programs) does not ask the system for megabytes, and have them zeroed,
// for each. A few buffers of each size are kept; the rest are freed.
#pragma once

#include <cstddef>
#include <memory>

namespace trajecta {

// Room for `size` bytes, uninitialised: a buffer given back before, or a
// new one.
void* takeBuffer(std::size_t size);
// Gives back a buffer of `size` bytes that takeBuffer gave.
void giveBuffer(void* buffer, std::size_t size);

// An array of `count` T in a pooled buffer, uninitialised; given back when
// it is let go.
// REQUIRES: T is an implicit-lifetime type (plain data) with no destructor
// of its own.
template <class T>
class PooledArray {
 public:
  PooledArray() = default;
  explicit PooledArray(std::size_t count)
      : data_(static_cast<T*>(takeBuffer(count * sizeof(T)))), count_(count) {}
  ~PooledArray() { reset(); }
  PooledArray(PooledArray&& other) noexcept : data_(other.data_), count_(other.count_) {
    other.data_ = nullptr;
    other.count_ = 0;
  }
  PooledArray& operator=(PooledArray&& other) noexcept {
    if (this != &other) {
      reset();
      data_ = other.data_;
      count_ = other.count_;
      other.data_ = nullptr;
      other.count_ = 0;
    }
    return *this;
  }

  T* get() const { return data_; }
  T& operator[](std::size_t k) const { return data_[k]; }
  // Gives the buffer back; the array is empty afterwards.
  void reset() {
    if (data_ != nullptr) giveBuffer(data_, count_ * sizeof(T));
    data_ = nullptr;
    count_ = 0;
  }

 private:
  T* data_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace trajecta

// Lists that a conversion gathers as it goes and reads back once, in
// their order, in constant memory however long they grow: a chunk is kept
// in memory, and each full one is written to a scratch file.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/buffer_pool.h"
#include "platform/files.h"

namespace trajecta {

template <class T>
class Spool {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "items are stored as their bytes");

 public:
  // Items kept in memory before they go to the scratch file.
  static constexpr int kChunk = 256;

  Spool() = default;
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Appends `item`.
  void push(const T& item) {
    if (chunk_.get() == nullptr) chunk_ = PooledArray<T>(kChunk);  // none until needed
    if (chunkCount_ == kChunk) spill();
    chunk_[chunkCount_++] = item;
    ++size_;
  }
  long long size() const { return size_; }
  // Calls `visit(item)` for every item, in the order they were pushed.
  template <class Visit>
  void forEach(Visit visit) {
    if (spilled_ > 0) {
      file_->seek(0);
      T part[kChunk];
      for (long long left = spilled_; left > 0;) {
        long want = long(left < kChunk ? left : kChunk);
        if (!readWhole(reinterpret_cast<char*>(part), want * long(sizeof(T)))) break;
        for (long k = 0; k < want; ++k) visit(part[k]);
        left -= want;
      }
      file_->seek(spilled_ * long(sizeof(T)));
    }
    for (const T& item : kept_) visit(item);
    for (int k = 0; k < chunkCount_; ++k) visit(chunk_[k]);
  }

 private:
  // Writes the full chunk to the scratch file; where there is none (or it
  // cannot take more), the items stay in memory after all.
  void spill() {
    if (kept_.empty() && !failed_) {
      if (file_ == nullptr) {
        file_ = std::make_unique<File>();
        failed_ = !file_->openScratch();
      }
      if (!failed_ && file_->write(reinterpret_cast<const char*>(chunk_.get()), long(kChunk * sizeof(T)))) {
        spilled_ += kChunk;
        chunkCount_ = 0;
        return;
      }
      failed_ = true;
      file_->seek(spilled_ * long(sizeof(T)));
    }
    kept_.insert(kept_.end(), chunk_.get(), chunk_.get() + chunkCount_);
    chunkCount_ = 0;
  }
  bool readWhole(char* to, long size) {
    while (size > 0) {
      long got = file_->read(to, size);
      if (got <= 0) return false;
      to += got;
      size -= got;
    }
    return true;
  }

  PooledArray<T> chunk_;
  int chunkCount_ = 0;
  long long size_ = 0;
  std::unique_ptr<File> file_;
  long long spilled_ = 0;  // items in the file
  bool failed_ = false;    // the file could not be made or written
  std::vector<T> kept_;    // the items after those in the file, held in memory
};

}  // namespace trajecta

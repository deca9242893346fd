// A program's text as the conversions read it: once from its start for
// each pass over it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/text_io.h"

namespace trajecta {

// Where a program's text comes from, once for each pass.
class ProgramText {
 public:
  virtual ~ProgramText() = default;
  // The program's bytes from the first one on; null when they cannot be
  // read from the start again.
  virtual ByteSource* fromStart() = 0;
};

// A program's text held in memory, read from its start for each pass.
// REQUIRES: the bytes outlive it.
class MemoryText : public ProgramText {
 public:
  explicit MemoryText(std::string_view bytes) : bytes_(bytes) {}
  ByteSource* fromStart() override {
    source_ = std::make_unique<MemorySource>(bytes_);
    return source_.get();
  }

 private:
  std::string_view bytes_;
  std::unique_ptr<MemorySource> source_;
};

}  // namespace trajecta

// A program's file, read from its start for each pass.
#pragma once

#include "platform/files.h"
#include "platform/program_text.h"

namespace trajecta::cli {

class FileText : public ProgramText {
 public:
  explicit FileText(File& file) : file_(file) {}
  ByteSource* fromStart() override { return file_.seek(0) ? &file_ : nullptr; }

 private:
  File& file_;
};

}  // namespace trajecta::cli

// The AutoLISP drawing script: the text of every record, in the edition's
// forms, made batch by batch and written in the order of the records.
#pragma once

#include "engine/edition_rules.h"
#include "engine/record_stream.h"
#include "numbers/number_format.h"
#include "platform/buffer_pool.h"
#include "platform/text_io.h"

namespace trajecta::lsp {

// Room for the stored text of any one record.
constexpr long kRecordTextSize = 6 * kFixedTextSize + 300;

// Writes the stored text of `record` (a CR before every LF) in the forms of
// `rules` to `out`; gives its length (0 for a record the script does not
// show).
// REQUIRES: `out` has room for kRecordTextSize bytes.
long formatRecord(const Record& record, const EditionRules& rules, char* out);

// A writer of the drawing script to `out`, which only it writes to while
// the records stream.
class ScriptWriter : public RecordWriter {
 public:
  // Room for a batch's text. A batch of real records fits it several
  // times over; one of longer records is written in pieces.
  static constexpr long kBatchText = 1 << 18;
  // The room of a first, small batch: a small script needs no more.
  static constexpr long kFirstText = 1 << 14;

  ScriptWriter(TextOutput& out, const EditionRules& rules) : out_(out), rules_(rules) {}

  void make(const RecordBatch& batch) override;
  void write(const RecordBatch& batch, BatchTurn& turn) override;

 private:
  // A record's text needs nothing of the records before it.
  struct None {};
  long format(const Record& record, None&, char* out) const { return formatRecord(record, rules_, out); }

  TextOutput& out_;
  const EditionRules& rules_;
  BatchText<None> text_{kFirstText, kBatchText, kRecordTextSize};
};

}  // namespace trajecta::lsp

/*
 * Turns each record into its piece of an AutoLISP script. A switch on the record's kind strings
 * together template texts, converted at compile time, with the record's numbers and the edition's
 * variants. No state passes from one record to the next, yet some pieces open a parenthesis that a
 * later one closes, so the script is well formed only when the records come in their proper order.
 */
#include "lsp/script_writer.h"

#include <cstring>

#include "numbers/text_builder.h"

namespace trajecta::lsp {

namespace {

// A text of a template in its stored form, every LF with its CR before
// it, made when the program is compiled.
template <std::size_t N>
struct Stored {
  // Twice N is enough even for a text of nothing but LFs: "\n)\n" has N = 4, so 8 bytes of room,
  // and takes 5.
  char bytes[2 * N] = {};
  int size = 0;
  constexpr Stored(const char (&text)[N]) {
    // Stops one short of N, which counts the terminating NUL.
    for (std::size_t k = 0; k + 1 < N; ++k) {
      if (text[k] == '\n') bytes[size++] = '\r';
      bytes[size++] = text[k];
    }
  }
};

// One record put together in its stored form, in a room of
// kRecordTextSize bytes.
class Text : public TextBuilder<Text> {
 public:
  using TextBuilder::TextBuilder;

  // A text of the template, copied in its stored form.
  template <Stored S>
  Text& put() {
    // Nothing checks the room here; the caller's kRecordTextSize bytes must hold the whole record.
    std::memcpy(text_ + size_, S.bytes, std::size_t(S.size));
    size_ += S.size;
    return *this;
  }
  // A text without line feeds.
  Text& plain(const char* s) { return TextBuilder::put(s, long(std::strlen(s))); }
  // "x,y,z" with `decimals` each.
  Text& point(const Point3& p, int decimals = 2) {
    return fixed(p.x, decimals).put<",">().fixed(p.y, decimals).put<",">().fixed(p.z, decimals);
  }
  // The block comment, zero-filled to three digits or plain.
  Text& comment(long long block, bool zeroFilled = true) {
    // The line feed is needed: a semicolon comments out the rest of its line, which would swallow
    // the next record's text.
    return put<"   ;N">().integer(block, zeroFilled ? 3 : 0).put<"\n">();
  }
};

}  // namespace

long formatRecord(const Record& r, const EditionRules& rules, char* out) {
  Text text(out);
  switch (r.kind) {
    case RecordKind::kPrologue:
      text.put<"(defun v()\n(setvar \"cmdecho\" 0)\n"
               "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")\n">();
      break;
    case RecordKind::kEpilogue:
      // The first parenthesis closes the defun that kPrologue opened, so the records between them
      // form the body of v, which runs only when called here.
      text.put<"\n)\n(command (v))\n(command \"_Zoom\" \"_All\")\n">();
      break;
    case RecordKind::kDefaultLayer:
      text.put<"(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\n">();
      break;
    case RecordKind::kWhiteColour:
      text.put<"(command \"_COLOR\" \"white\")\n">();
      break;
    case RecordKind::kToolLayer:
      // Tool 3 with count 2 makes the layer t3_2 and sets it current; the final empty string ends
      // the command.
      text.put<"(command \"_LAYER\" \"_NEW\" \"t">().integer(r.tool).put<"_">().integer(r.count)
          .put<"\" \"_SET\" \"t">().integer(r.tool).put<"_">().integer(r.count).put<"\" \"\")\n">();
      break;
    case RecordKind::kToolColour:
      text.put<"(command \"_COLOR\" \"">().integer(r.tool).put<"\")\n">();
      break;
    case RecordKind::kChainOpen:
      // The command's parenthesis stays open for the points that follow, until kChainClose ends
      // the line with an empty string and closes it.
      text.put<"(command \"_LINE\"\n\"">().point(r.at).put<"\"\n">();
      break;
    case RecordKind::kChainPoint:
      text.put<"\"">().point(r.at).put<"\"">().comment(r.block);
      break;
    case RecordKind::kChainReopen:
      text.put<"(command \"_LINE\"\n\"">().point(r.at).put<"\"">().comment(r.block);
      break;
    case RecordKind::kChainRestart:
      text.put<"(command \"_LINE\"\r\n\"">().point(r.at, 3).put<"\"">()
          .comment(r.block, rules.restartCommentZeroFilled);
      break;
    case RecordKind::kChainClose:
      text.put<"\"\")\n">();
      break;
    case RecordKind::kArc:
      // The edition's gap falls between "_E" and the quote that opens the end point, which has no
      // z.
      text.put<"(command \"_ARC\" \"">().point(r.at).put<"\" \"_E\"">()
          .plain(r.clockwise ? rules.clockwiseArcGap : rules.counterClockwiseArcGap).put<"\"">()
          .fixed(r.endX, 2).put<",">().fixed(r.endY, 2).put<"\" \"_R\" \"">().fixed(r.radius, 3)
          .put<"\")">().comment(r.block);
      break;
    case RecordKind::kNotDrawn:
    case RecordKind::kLeftOut:
    case RecordKind::kMove:
    case RecordKind::kMovePlace:
      break;
  }
  return text.size();
}

void ScriptWriter::make(const RecordBatch& batch) {
  text_.make(batch, None{}, [this](const Record& r, None& none, char* out) { return format(r, none, out); });
}

void ScriptWriter::write(const RecordBatch& batch, BatchTurn& turn) {
  text_.write(batch, turn, out_, [this](const Record& r, None& none, char* out) { return format(r, none, out); });
}

}  // namespace trajecta::lsp

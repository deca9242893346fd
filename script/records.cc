/*
 * Describes each command of the drawing script as a small record and turns such records into text.
 * The write functions only fill in a ScriptRecord and add it to the stream; formatRecord later or
 * elsewhere gives it its wording, so a new kind needs both a case there and a function that adds
 * it. A LINE command spans several records: an opening one, its points, then the close.
 */
#include "script/records.h"

#include <cstring>

#include "script/script_stream.h"

namespace trajecta {

namespace {

// One record put together in its stored form, every LF with its CR, in a
// room of kRecordTextSize bytes.
class Record {
 public:
  // The room stays the caller's, and no method checks for its end.
  explicit Record(char* text) : text_(text) {}

  // A text of the template. Its length is known when it is compiled, and
  // so, as a rule, is whether it holds a LF.
  template <std::size_t N>
  Record& text(const char (&s)[N]) {
    if (std::memchr(s, '\n', N - 1) == nullptr) {
      std::memcpy(text_ + size_, s, N - 1);
      size_ += int(N - 1);
      return *this;
    }
    return lines(s, N - 1);
  }
  Record& text(const char* s) { return lines(s, std::strlen(s)); }
  Record& fixed(double value, int decimals) {
    // The NUL that formatFixed adds is not counted, so the next piece overwrites it; the room must
    // still have a byte for it.
    size_ += formatFixed(value, decimals, text_ + size_);
    return *this;
  }
  Record& integer(long long value, int minDigits = 0) {
    size_ += formatInteger(value, minDigits, text_ + size_);
    return *this;
  }
  // "x,y,z" with `decimals` each.
  Record& point(const Point3& p, int decimals = 2) {
    return fixed(p.x, decimals).text(",").fixed(p.y, decimals).text(",").fixed(p.z, decimals);
  }
  // The block comment, zero-filled to three digits or plain.
  Record& comment(long long block, bool zeroFilled = true) {
    // Block 7 gives ;N007 zero-filled and ;N7 plain; 1234 is the same in both.
    return text("   ;N").integer(block, zeroFilled ? 3 : 0).text("\n");
  }
  long size() const { return size_; }

 private:
  // Copies `size` characters of `s`, a CR put before every LF.
  Record& lines(const char* s, std::size_t size) {
    size_ += int(storeLines(s, long(size), text_ + size_));
    return *this;
  }

  char* text_;
  int size_ = 0;
};

}  // namespace

// The text is not terminated: its length is the returned count alone.
long formatRecord(const ScriptRecord& r, char* out) {
  Record record(out);
  switch (r.kind) {
    case RecordKind::kText:
      record.text(r.text);
      break;
    case RecordKind::kToolLayer:
      // Tool 3 with count 2 names the layer t3_2, first created and then made current.
      record.text("(command \"_LAYER\" \"_NEW\" \"t").integer(r.tool).text("_").integer(r.count)
          .text("\" \"_SET\" \"t").integer(r.tool).text("_").integer(r.count).text("\" \"\")\n");
      break;
    case RecordKind::kToolColour:
      record.text("(command \"_COLOR\" \"").integer(r.tool).text("\")\n");
      break;
    case RecordKind::kChainOpen:
      // The parenthesis stays open here: the points that follow are further arguments of the same
      // command, until writeChainClose ends it.
      record.text("(command \"_LINE\"\n\"").point(r.at).text("\"\n");
      break;
    case RecordKind::kChainPoint:
      record.text("\"").point(r.at).text("\"").comment(r.block);
      break;
    case RecordKind::kChainReopen:
      record.text("(command \"_LINE\"\n\"").point(r.at).text("\"").comment(r.block);
      break;
    case RecordKind::kChainRestart:
      // Three decimals here, against two in the other LINE records: 1.5 is written 1.500.
      record.text("(command \"_LINE\"\r\n\"").point(r.at, 3).text("\"").comment(r.block, r.zeroFilled);
      break;
    case RecordKind::kArc:
      // r.text goes between the quoted _E and the quote that opens the end point, so a single
      // space there gives "_E" "10.00,0.00". The end has no z, and the radius has three decimals.
      record.text("(command \"_ARC\" \"").point(r.at).text("\" \"_E\"").text(r.text).text("\"")
          .fixed(r.endX, 2).text(",").fixed(r.endY, 2).text("\" \"_R\" \"").fixed(r.radius, 3)
          .text("\")").comment(r.block);
      break;
  }
  return record.size();
}

void writeDefaultLayer(ScriptStream& out) {
  out.add({.text = "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\n"});
}

void writeWhiteColour(ScriptStream& out) { out.add({.text = "(command \"_COLOR\" \"white\")\n"}); }

void writeToolLayer(ScriptStream& out, int tool, int count) {
  out.add({.kind = RecordKind::kToolLayer, .tool = tool, .count = count});
}

void writeToolColour(ScriptStream& out, int tool) {
  out.add({.kind = RecordKind::kToolColour, .tool = tool});
}

void writeChainOpen(ScriptStream& out, const Point3& from) {
  out.add({.kind = RecordKind::kChainOpen, .at = from});
}

void writeChainPoint(ScriptStream& out, const Point3& at, long long block) {
  out.add({.kind = RecordKind::kChainPoint, .block = block, .at = at});
}

// Unlike writeChainOpen, this puts a block comment after the starting point.
void writeChainReopen(ScriptStream& out, const Point3& from, long long block) {
  out.add({.kind = RecordKind::kChainReopen, .block = block, .at = from});
}

void writeChainRestart(ScriptStream& out, const Point3& at, long long block, bool zeroFilled) {
  out.add({.kind = RecordKind::kChainRestart, .zeroFilled = zeroFilled, .block = block, .at = at});
}

// The empty string ends the LINE command's prompt for points, and the parenthesis closes the call
// that the opening record began.
void writeChainClose(ScriptStream& out) { out.add({.text = "\"\")\n"}); }

void writeArcRecord(ScriptStream& out, const Point3& start, double endX, double endY,
                    double radius, long long block, const char* gap) {
  // Designated initialisers must follow the order in which ScriptRecord declares its members, so
  // `gap` comes last here although it is printed before the end point.
  out.add({.kind = RecordKind::kArc,
           .block = block,
           .at = start,
           .endX = endX,
           .endY = endY,
           .radius = radius,
           .text = gap});
}

// The record holds the pointer, not the characters, so `text` must live until the record has been
// formatted; a string literal does.
void writeFrameText(ScriptStream& out, const char* text) { out.add({.text = text}); }

}  // namespace trajecta

#include "script/records.h"

#include <cstring>

#include "script/number_format.h"

namespace trajecta {

namespace {

// One record put together in its stored form, every LF with its CR, in
// place at the end of the output's buffer: room is taken for six
// coordinates of the longest form and the text around them.
class Record {
 public:
  static constexpr long kRoom = 6 * kFixedTextSize + 300;
  static_assert(kRoom <= TextOutput::kMaxReserve);

  explicit Record(TextOutput& out) : out_(out), text_(out.reserve(kRoom)) {}
  ~Record() { out_.commit(size_); }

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
    return text("   ;N").integer(block, zeroFilled ? 3 : 0).text("\n");
  }

 private:
  // Copies `size` characters of `s`, a CR put before every LF.
  Record& lines(const char* s, std::size_t size) {
    size_ += int(storeLines(s, long(size), text_ + size_));
    return *this;
  }

  TextOutput& out_;
  char* text_;
  int size_ = 0;
};

}  // namespace

void writeDefaultLayer(TextOutput& out) {
  out.write("(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\n");
}

void writeWhiteColour(TextOutput& out) { out.write("(command \"_COLOR\" \"white\")\n"); }

void writeToolLayer(TextOutput& out, int tool, int count) {
  Record(out).text("(command \"_LAYER\" \"_NEW\" \"t").integer(tool).text("_").integer(count)
      .text("\" \"_SET\" \"t").integer(tool).text("_").integer(count).text("\" \"\")\n");
}

void writeToolColour(TextOutput& out, int tool) {
  Record(out).text("(command \"_COLOR\" \"").integer(tool).text("\")\n");
}

void writeChainOpen(TextOutput& out, const Point3& from) {
  Record(out).text("(command \"_LINE\"\n\"").point(from).text("\"\n");
}

void writeChainPoint(TextOutput& out, const Point3& at, long long block) {
  Record(out).text("\"").point(at).text("\"").comment(block);
}

void writeChainReopen(TextOutput& out, const Point3& from, long long block) {
  Record(out).text("(command \"_LINE\"\n\"").point(from).text("\"").comment(block);
}

void writeChainRestart(TextOutput& out, const Point3& at, long long block, bool zeroFilled) {
  Record(out).text("(command \"_LINE\"\r\n\"").point(at, 3).text("\"").comment(block, zeroFilled);
}

void writeChainClose(TextOutput& out) { out.write("\"\")\n"); }

void writeArcRecord(TextOutput& out, const Point3& start, double endX, double endY,
                    double radius, long long block, const char* gap) {
  Record(out).text("(command \"_ARC\" \"").point(start).text("\" \"_E\"").text(gap).text("\"")
      .fixed(endX, 2).text(",").fixed(endY, 2).text("\" \"_R\" \"").fixed(radius, 3).text("\")")
      .comment(block);
}

}  // namespace trajecta

#include "cut/cut_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cut/cut_texts.h"
#include "cut/sweep.h"
#include "numbers/number_format.h"

namespace trajecta::cut {

namespace {

// The least volume, in mm³, that counts as a cut.
constexpr double kNoCut = 1e-6;

}  // namespace

int ToolsUsed::find(int number, int hint) const {
  if (hint >= 0 && hint < count && numbers[hint] == number) return hint;
  const int* at = std::lower_bound(numbers, numbers + count, number);
  return at != numbers + count && *at == number ? int(at - numbers) : -1;
}

int ToolsUsed::add(int number) {
  int* at = std::lower_bound(numbers, numbers + count, number);
  if (at != numbers + count && *at == number) return int(at - numbers);
  if (count == kMaxTools) {
    tooMany = true;
    return -1;
  }
  std::copy_backward(at, numbers + count, numbers + count + 1);
  *at = number;
  ++count;
  return int(at - numbers);
}

void MoveSurvey::include(double x, double y) {
  minX_ = std::min(minX_, x), maxX_ = std::max(maxX_, x);
  minY_ = std::min(minY_, y), maxY_ = std::max(maxY_, y);
}

void MoveSurvey::write(const RecordBatch& batch, BatchTurn& turn) {
  turn.wait();
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    if (r.kind != RecordKind::kMove) continue;
    ToolMove m = toolMoveOf(r);
    if (!(last_ >= 0 && last_ < tools_.count && tools_.numbers[last_] == m.tool)) last_ = tools_.add(m.tool);
    if (!any_) {
      any_ = true;
      minX_ = maxX_ = m.from.x;
      minY_ = maxY_ = m.from.y;
      lowestZ_ = m.from.z;
    }
    include(m.from.x, m.from.y);
    include(m.to.x, m.to.y);
    lowestZ_ = std::min({lowestZ_, m.from.z, m.to.z});
    if (!m.arc) continue;
    // The points of the circle farthest along X and Y that the arc passes:
    // the arc, never more than a half circle, lies on the side of its
    // chord away from the centre (counter-clockwise from `from`, on the
    // chord's right).
    double dx = m.to.x - m.from.x, dy = m.to.y - m.from.y;
    const double extreme[4][2] = {{m.centreX + m.radius, m.centreY},
                                  {m.centreX - m.radius, m.centreY},
                                  {m.centreX, m.centreY + m.radius},
                                  {m.centreX, m.centreY - m.radius}};
    for (const auto& p : extreme) {
      double side = dx * (p[1] - m.from.y) - dy * (p[0] - m.from.x);
      if (m.clockwise ? side >= 0 : side <= 0) include(p[0], p[1]);
    }
  }
}

Stock defaultStock(const MoveSurvey& survey, const ToolTable& tools) {
  double grow = 0;
  const ToolsUsed& used = survey.tools();
  for (int k = 0; k < used.count; ++k) {
    const Tool* tool = tools.find(used.numbers[k]);
    if (tool != nullptr) grow = std::max(grow, tool->diameter / 2);
  }
  Stock s{survey.minX() - grow, survey.minY() - grow, std::min(survey.lowestZ(), 0.0) - 1,
          survey.maxX() + grow, survey.maxY() + grow, 0};
  auto widen = [](double& lo, double& hi) {
    if (hi - lo >= 1) return;
    double middle = (lo + hi) / 2;
    lo = middle - 0.5, hi = middle + 0.5;
  };
  widen(s.x0, s.x1);
  widen(s.y0, s.y1);
  return s;
}

double defaultCell(const Stock& stock) { return std::max(stock.x1 - stock.x0, stock.y1 - stock.y0) / 1000; }

double fittingCell(const Stock& stock) {
  double area = (stock.x1 - stock.x0) * (stock.y1 - stock.y0);
  double estimate = std::ceil(std::sqrt(area / double(kMaxCells)) * 100);
  // A stock beyond 2^52 hundredths of a cell (a path beyond the doubles'
  // range among them) has no step of a hundredth to take: the estimate is
  // the answer, and the search below would never end.
  if (!(estimate < 0x1p52)) return estimate / 100;
  long long hundredths = estimate < 1 ? 1 : (long long)estimate;
  while (!HeightField::fits(stock, double(hundredths) / 100, kMaxCells)) ++hundredths;
  return double(hundredths) / 100;
}

CutWriter::CutWriter(HeightField& field, const ToolTable& tools, const ToolsUsed& used)
    : field_(field), used_(used) {
  for (int k = 0; k < used.count; ++k) {
    cuts_[k].number = used.numbers[k];
    const Tool* tool = tools.find(used.numbers[k]);
    if (tool != nullptr) cuts_[k].tool = *tool;
  }
}

double CutWriter::removed() const {
  double sum = 0;
  for (int k = 0; k < used_.count; ++k) sum += cuts_[k].removed;
  return sum;
}

void CutWriter::cut(const Record& r) {
  ToolMove m = toolMoveOf(r);
  last_ = used_.find(m.tool, last_);
  waiting_ = false;
  if (last_ < 0) return;  // not surveyed: nothing to cut it with
  ToolCut& tool = cuts_[last_];
  Move move{m.from, m.to, m.arc, m.centreX, m.centreY, m.radius, m.clockwise};
  double volume = tool.tool.diameter > 0 ? cutMove(field_, tool.tool, move) : 0;
  tool.removed += volume;
  // A move over what is cut already may still lower a cell by a rounding
  // of its reckoning: that is no cut.
  bool cuts = volume > kNoCut;
  if (cuts) tool.cut = true;
  double low = std::min(m.from.z, m.to.z);
  if (!tool.moved || low < tool.lowestZ) {
    tool.lowestZ = low;
    tool.lowestBlock = m.block;
    tool.moved = true;
  }
  double bottom = field_.stock().z0;
  below_ = 0;
  if (low < bottom && !belowNoted_[last_]) {
    below_ = bottom - low;
    belowNoted_[last_] = true;
  }
  kinds_ = cuts ? m.kinds : 0;
  volume_ = volume;
  tool_ = m.tool;
  block_ = m.block;
  blockIndex_ = m.blockIndex;
  waiting_ = kinds_ != 0 || below_ > 0;
}

namespace {

// A note's text put together in its room, cut short where the room ends.
class Text {
 public:
  explicit Text(char* text) : text_(text) { text_[0] = '\0'; }
  Text& put(const char* s) {
    long size = long(std::strlen(s));
    long fits = kNoteTextSize - 1 - size_;
    if (size > fits) size = fits;
    std::memcpy(text_ + size_, s, std::size_t(size));
    size_ += size;
    text_[size_] = '\0';
    return *this;
  }
  Text& fixed(double value, int decimals) {
    char number[kFixedTextSize];
    formatFixed(value, decimals, number);
    return put(number);
  }
  Text& integer(long long value) {
    char digits[kIntegerTextSize];
    formatInteger(value, 0, digits);
    return put(digits);
  }

 private:
  char* text_;
  long size_ = 0;
};

}  // namespace

void CutWriter::noteAt(const MovePlace& place) {
  Note note;
  note.numbered = place.numbered;
  note.blockIndex = blockIndex_;
  note.block = block_;
  note.line = place.line;
  note.column = place.column;
  note.offset = 0;
  note.length = place.size;
  if (kinds_ != 0) {
    // One note for the block, by what the drawing shows least of it.
    const char* what = (kinds_ & kMoveToolChange) != 0 ? texts::kToolChangeCuts
                       : (kinds_ & kMoveDwell) != 0    ? texts::kDwellCuts
                                                       : texts::kRapidCuts;
    note.kind = (kinds_ & kMoveToolChange) != 0 ? NoteKind::kToolChangeCuts
                : (kinds_ & kMoveDwell) != 0    ? NoteKind::kDwellCuts
                                                : NoteKind::kRapidCuts;
    Text(note.text).put(what).fixed(volume_ / 1000, 3).put(texts::kCubicCentimetres);
    notes_.push(note);
  }
  if (below_ > 0) {
    note.kind = NoteKind::kBelowStock;
    Text(note.text).put(texts::kBelowStock1).integer(tool_).put(texts::kBelowStock2).fixed(below_, 2).put(
        texts::kMillimetres);
    notes_.push(note);
  }
}

void CutWriter::write(const RecordBatch& batch, BatchTurn& turn) {
  turn.wait();
  for (int k = 0; k < batch.count; ++k) {
    const Record& r = batch.records[k];
    if (r.kind == RecordKind::kMove) {
      cut(r);
    } else if (r.kind == RecordKind::kMovePlace && waiting_) {
      noteAt(movePlaceOf(r));
      waiting_ = false;
    }
  }
}

}  // namespace trajecta::cut

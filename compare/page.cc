/*
 * Builds the HTML page front to back: head, report, list of differences, drawing, marks, table of
 * texts, script. Markup gathers in one string that is put out at intervals, while the two drawings
 * go straight to the output as each program is converted again. The differences are numbered from
 * 1 separately for the list, the marks and the table rows, and the ids d, m and t with that number
 * link the three. So all three walks must meet the differences in the same order.
 */
#include "compare/page.h"

#include <cmath>
#include <cstring>
#include <string>

#include "compare/page_assets.h"
#include "compare/report.h"
#include "compare/texts.h"
#include "drawing/pen.h"
#include "engine/converter.h"
#include "html/escape.h"
#include "numbers/number_format.h"
#include "platform/encoding.h"

namespace trajecta::compare {

namespace {

// "&", "<", ">" and the double quote of UTF-8 text escaped.
void escape(std::string_view text, std::string& out) {
  // Works byte by byte: in UTF-8 the bytes of a longer character are all 0x80 or above, so none is
  // taken for one of these four. The result is appended to what `out` holds.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

// The report's texts (code page 866) in UTF-8 and the names as they are,
// escaped for the page.
class PageText : public ByteSink {
 public:
  // Code page 866 has one byte for a character, so the text can be converted piece by piece
  // wherever one write ends and the next begins.
  bool write(const char* data, long size) override {
    std::string utf8;
    encoding::cp866ToUtf8(std::string_view(data, std::size_t(size)), utf8);
    escape(utf8, text);
    return true;
  }
  // A name does not go through the code page conversion, which would turn each byte of a longer
  // UTF-8 character into a character of its own.
  bool writeName(const char* name, long size) override {
    escape(std::string_view(name, std::size_t(size)), text);
    return true;
  }
  std::string text;
};

void number(std::string& out, double value) {
  char text[kFixedTextSize];
  out.append(text, std::size_t(formatFixed(value, 3, text)));
}

void integer(std::string& out, long long value) {
  char text[kIntegerTextSize];
  out.append(text, std::size_t(formatInteger(value, 0, text)));
}

// The drawing of a version as paths of one class, a path for each batch,
// in the order of the batches: lines and arcs as the CAD draws them.
class PathWriter : public drawing::PenFollower {
 public:
  PathWriter(TextOutput& out, const char* kind) : out_(out), kind_(kind) {}
  void write(const RecordBatch& batch, BatchTurn& turn) override {
    // The wait comes before d_ and out_ are touched: all batches share them, and the paths must
    // come out in turn.
    turn.wait();
    drawing::Pen pen = startOf(batch);
    d_.clear();
    bool at = false;
    Point3 last;
    for (int k = 0; k < batch.count; ++k) {
      drawing::Element e;
      drawing::Omission omission;
      if (drawing::draw(pen, batch.records[k], e, omission, false) != drawing::Drawn::kElement) continue;
      // One test for four coordinates: a NaN or an infinity in any of them makes the sum not
      // finite. The element is left out and `last` stays, so the next one gets its own M unless it
      // starts there.
      if (!std::isfinite(e.from.x + e.from.y + e.to.x + e.to.y)) continue;
      // A new subpath starts only where the element does not go on from the last end in x and y.
      // Lines (0,0)-(10,0) and (10,0)-(10,5) make one M and two L. `last` is not read before `at`
      // is set, so each batch opens with an M.
      if (!at || last.x != e.from.x || last.y != e.from.y) {
        d_ += 'M';
        number(d_, e.from.x);
        d_ += ' ';
        number(d_, e.from.y);
      }
      if (e.kind == drawing::Element::Kind::kArc) {
        // Counter-clockwise, the shorter way, in the view's y-up frame.
        d_ += 'A';
        number(d_, e.radius);
        d_ += ' ';
        number(d_, e.radius);
        // No rotation, the small arc, sweep flag 1. That sweep runs clockwise in SVG's own y-down
        // frame; the group's scale(1,-1) turns it counter-clockwise.
        d_ += " 0 0 1 ";
      } else {
        d_ += 'L';
      }
      number(d_, e.to.x);
      d_ += ' ';
      number(d_, e.to.y);
      last = e.to;
      at = true;
    }
    if (d_.empty()) return;
    std::string path = "<path class=\"" + std::string(kind_) + "\" d=\"";
    out_.write(path.data(), long(path.size()));
    out_.write(d_.data(), long(d_.size()));
    out_.write("\"/>\n", 4);
  }

 private:
  TextOutput& out_;
  const char* kind_;
  std::string d_;
};

// One more pass over `source` with `writer`; false when it reads other
// than `blocks` blocks.
bool draw(ProgramText& source, const Settings& settings, RecordWriter& writer, long long blocks) {
  ByteSource* bytes = source.fromStart();
  if (bytes == nullptr) return false;
  TextInput input(*bytes);
  Converter converter({
      .input = &input,
      .start = settings.start,
      .colourByTool = settings.colourByTool,
      .rules = settings.rules,
      .writers = {&writer},
      .workers = settings.workers,
      .finders = settings.finders,
  });
  converter.run();
  // The block indices of the comparison hold only for a program of the same length, so another
  // count fails the pass as a read error does.
  return !input.failed() && converter.blocksRead() == blocks;
}

// A block's cell of the texts: its line and its text.
void cell(std::string& out, const char* side, const BlockList& list, long long index) {
  out += "<td class=\"";
  out += side;
  out += "\">";
  // Without a block, or with one the list does not give, the cell is still written, but empty, so
  // the row keeps its two columns.
  long long k = index >= 0 ? list.find(index) : -1;
  if (k >= 0) {
    out += "<span class=\"n\">";
    integer(out, list.name(k).line);
    out += "</span>";
    std::string_view text = list.text(k);
    // The buffer takes the worst case, every byte growing to kEscapedPerByte, and is then cut to
    // the length really written.
    std::string escaped(text.size() * html::kEscapedPerByte + 1, '\0');
    escaped.resize(std::size_t(html::escapeProgramText(text.data(), long(text.size()), escaped.data())));
    out += escaped;
  }
  out += "</td>";
}

void row(std::string& out, const char* kind, long long d, const Alignment& a, long long i, long long j,
         bool part) {
  out += "<tr class=\"";
  out += kind;
  if (part) out += " part";
  out += "\"";
  // Context rows pass 0 and get no id, so each id belongs to one difference.
  if (d > 0) {
    out += " id=\"t";
    integer(out, d);
    out += "\" data-d=\"";
    integer(out, d);
    out += "\"";
  }
  out += ">";
  cell(out, "old", a.oldKept, i);
  cell(out, "new", a.newKept, j);
  out += "</tr>\n";
}

void put(TextOutput& out, std::string_view text) { out.write(text.data(), long(text.size())); }

}  // namespace

bool writePage(TextOutput& out, const char* oldName, const char* newName, const Comparison& c, ProgramText& older,
               ProgramText& newer, const Settings& settings) {
  const Alignment& a = c.alignment;
  std::string names;
  escape(oldName, names);
  names += " &rarr; ";
  escape(newName, names);
  std::string text = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  text += names + "</title>\n<style>\n";
  put(out, text);
  put(out, std::string_view(kPageStyle, std::size_t(kPageStyleSize)));
  text = "</style>\n</head>\n<body>\n<header><h1>" + names + "</h1>\n";
  text += "<label><input type=\"checkbox\" id=\"show-old\" checked> ";
  text += texts::kOldPath;
  text += "</label>\n<label><input type=\"checkbox\" id=\"show-new\" checked> ";
  text += texts::kNewPath;
  text += "</label>\n";
  text += "</header>\n<main>\n<section id=\"report\">\n<pre>";
  PageText report;
  writeReport(report, oldName, newName, c);
  text += report.text + "</pre>\n<ol id=\"differences\">\n";
  long long d = 0;
  forEachDifference(a, [&](const Difference& difference) {
    ++d;
    PageText line;
    writeDifference(line, a, difference);
    // The text goes inside a link, so the line's end and its indent are trimmed. A text of blanks
    // alone is empty by then, and substr starts at 0.
    std::string said = line.text;
    while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
    std::size_t start = said.find_first_not_of(' ');
    std::string k;
    integer(k, d);
    text += "<li id=\"d" + k + "\" data-d=\"" + k + "\"><a href=\"#t" + k + "\">" +
            said.substr(start == std::string::npos ? 0 : start) + "</a> <a href=\"#m" + k + "\">&#9675;</a></li>\n";
  });
  text += "</ol>\n</section>\n";
  // The view: the box around both drawings, y up.
  drawing::Extents box = c.older.figures.extents();
  const drawing::Extents& other = c.newer.figures.extents();
  // An empty box must not be merged, as its corners mean nothing: the box starts from whichever
  // version drew something. If neither did, it shrinks to the newer start point and the margin
  // alone gives the view its size.
  if (!box.any) box = other;
  if (other.any) {
    box.min = {std::fmin(box.min.x, other.min.x), std::fmin(box.min.y, other.min.y), 0};
    box.max = {std::fmax(box.max.x, other.max.x), std::fmax(box.max.y, other.max.y), 0};
  }
  if (!box.any) box.min = box.max = c.newer.start;
  double w = box.max.x - box.min.x, h = box.max.y - box.min.y;
  double margin = std::fmax(std::fmax(w, h) * 0.03, 1);
  if (!std::isfinite(w) || !std::isfinite(h)) w = h = 1, box.min = {0, 0, 0};
  text += "<svg id=\"view\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"";
  number(text, box.min.x - margin);
  text += ' ';
  // The flip makes the highest y the smallest one in the SVG frame, so the view's top is the
  // negated maximum. A box from (0,0) to (200,100) has the margin 6 and the viewBox -6 -106 212
  // 112.
  number(text, -(box.max.y + margin));
  text += ' ';
  number(text, w + 2 * margin);
  text += ' ';
  number(text, h + 2 * margin);
  text += "\" preserveAspectRatio=\"xMidYMid meet\">\n<g transform=\"scale(1,-1)\">\n";
  // The text so far must be out before the drawings, which write to `out` directly. It is cleared
  // after them for the marks.
  put(out, text);
  PathWriter oldPaths(out, "old"), newPaths(out, "new");
  // SVG paints in document order, so the older drawing goes first to lie under the newer. On
  // false, what was written before stays in `out`, and the page is not finished.
  if (!draw(older, settings, oldPaths, c.older.blocks) || !draw(newer, settings, newPaths, c.newer.blocks))
    return false;
  // The marks: every difference where the newer version stands after it
  // (the older, for a block removed), where the paths part, where they
  // meet again.
  text.clear();
  // The radius follows the view's size so that marks stay visible in a large drawing: a side of
  // 200 gives 200 * 0.012 + 0.5 = 2.9.
  double r = std::fmax(w, h) * 0.012 + 0.5;
  // `k` is the difference's number, or 0 for a mark that belongs to none, which then has neither
  // link nor id.
  auto mark = [&](const Point3& p, const char* kind, long long k) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    std::string key;
    integer(key, k);
    if (k > 0) text += "<a href=\"#d" + key + "\">";
    text += "<circle class=\"";
    text += kind;
    text += "\"";
    if (k > 0) text += " id=\"m" + key + "\" data-d=\"" + key + "\"";
    text += " cx=\"";
    number(text, p.x);
    text += "\" cy=\"";
    number(text, p.y);
    text += "\" r=\"";
    number(text, r);
    text += "\"/>";
    if (k > 0) text += "</a>";
    text += "\n";
  };
  d = 0;
  forEachDifference(a, [&](const Difference& difference) {
    ++d;
    if (difference.newIndex >= 0) {
      mark(c.newer.after(difference.newIndex), "difference", d);
    } else {
      mark(c.older.after(difference.oldIndex), "difference", d);
    }
  });
  auto at = [&](const Step& s) { return s.newIndex >= 0 ? c.newer.after(s.newIndex) : c.older.after(s.oldIndex); };
  if (c.path.parted) mark(at(c.path.partedAt), "part", 0);
  for (const Step& s : c.path.meetings) mark(at(s), "meets", 0);
  text += "</g>\n</svg>\n";
  // The texts side by side: the blocks that differ with one either side.
  text += "<section id=\"texts\">\n<table>\n<tr><th>";
  escape(oldName, text);
  text += "</th><th>";
  escape(newName, text);
  text += "</th></tr>\n";
  d = 0;
  auto parts = [&](long long i, long long j) {
    const Step& s = c.path.partedAt;
    // The tests for -1 matter: when the paths part at an added block, partedAt.oldIndex is -1, and
    // without them every added row would match it.
    return c.path.parted && ((i >= 0 && s.oldIndex == i) || (j >= 0 && s.newIndex == j));
  };
  for (const Hunk& hunk : a.hunks) {
    row(text, "context", 0, a, hunk.oldFirst - 1, hunk.newFirst - 1, false);
    std::vector<long long> o = wordedBlocks(a, hunk, true), n = wordedBlocks(a, hunk, false);
    std::size_t k = 0;
    // Blocks pair up in order and the rest stand alone: older blocks 4, 5, 6 against newer 4, 5
    // give two changed rows, then 6 as removed. At most one of the two loops below runs.
    for (; k < o.size() && k < n.size(); ++k) row(text, "changed", ++d, a, o[k], n[k], parts(o[k], n[k]));
    for (std::size_t q = k; q < o.size(); ++q) row(text, "removed", ++d, a, o[q], -1, parts(o[q], -1));
    for (std::size_t q = k; q < n.size(); ++q) row(text, "added", ++d, a, -1, n[q], parts(-1, n[q]));
    row(text, "context", 0, a, hunk.oldFirst + hunk.oldCount, hunk.newFirst + hunk.newCount, false);
  }
  text += "</table>\n</section>\n</main>\n<script>\n";
  put(out, text);
  put(out, std::string_view(kPageScript, std::size_t(kPageScriptSize)));
  put(out, "</script>\n</body>\n</html>\n");
  return true;
}

}  // namespace trajecta::compare

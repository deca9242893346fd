/*
 * Tells a comparison as lines of text through a small chaining Writer that holds nothing but the
 * sink. writeReport() goes from the block counts to the differing blocks, the path, the figures
 * and the notes, then to the cut when one was made. forEachDifference() turns each stretch of the
 * alignment into changed, removed and added blocks, and writeDifference() looks their words up in
 * the kept lists, so the blocks it names must be there. Differences, path events and notes are cut
 * off at kShown.
 */
#include "compare/report.h"

#include <cmath>
#include <cstring>
#include <string>

#include "compare/texts.h"
#include "engine/word_reader.h"
#include "numbers/number_format.h"

namespace trajecta::compare {

namespace {

// The summary's texts of what both share.
constexpr auto& kBlocksRead = cp866<u8": кадров прочитано: ">;
constexpr auto& kArcs = cp866<u8", дуг ">;
constexpr auto& kPathLength = cp866<u8", длина пути ">;
constexpr auto& kMillimetres = cp866<u8" мм\n">;
constexpr auto& kExtentsX = cp866<u8"X от ">;
constexpr auto& kExtentsTo = cp866<u8" до ">;
constexpr auto& kExtentsY = cp866<u8", Y от ">;
constexpr auto& kExtentsZ = cp866<u8", Z от ">;

class Writer {
 public:
  explicit Writer(ByteSink& out) : out_(out) {}
  Writer& put(const char* text) { return put(text, long(std::strlen(text))); }
  Writer& put(const char* text, long size) {
    out_.write(text, size);
    return *this;
  }
  Writer& put(std::string_view text) { return put(text.data(), long(text.size())); }
  Writer& name(const char* name) {
    out_.writeName(name, long(std::strlen(name)));
    return *this;
  }
  Writer& integer(long long value) {
    char text[kIntegerTextSize];
    return put(text, formatInteger(value, 0, text));
  }
  Writer& fixed(double value, int decimals = 2) {
    char text[kFixedTextSize];
    return put(text, formatFixed(value, decimals, text));
  }
  // A block as the notes name it: "строка L, кадр Nk".
  Writer& block(const BlockName& b, const char* line = texts::kLine) {
    // The caller's `line` replaces the opening words, so the same routine serves the "from line"
    // and "to line" texts too.
    put(line).integer(b.line);
    if (b.numbered) put(texts::kBlock).integer(b.number);
    return *this;
  }
  Writer& point(const Point3& p) {
    put("X").fixed(p.x).put(" Y").fixed(p.y);
    return put(" Z").fixed(p.z);
  }
  // The caller has already written the word for lines, so this opens with the bare count; it
  // closes the line itself.
  Writer& elements(const drawing::LayerFigures& f) {
    integer(f.lines).put(kArcs).integer(f.arcs).put(kPathLength).fixed(f.length);
    return put(kMillimetres);
  }
  Writer& extents(const drawing::Extents& e) {
    if (!e.any) return put(texts::kNothingDrawn);
    put(kExtentsX).fixed(e.min.x).put(kExtentsTo).fixed(e.max.x);
    put(kExtentsY).fixed(e.min.y).put(kExtentsTo).fixed(e.max.y);
    return put(kExtentsZ).fixed(e.min.z).put(kExtentsTo).fixed(e.max.z).put("\n");
  }

 private:
  ByteSink& out_;
};

// The step's block: the newer version's, or the older's it removes.
void stepBlock(Writer& w, const Alignment& a, const Step& s, const char* line = texts::kLine) {
  // A removed step has no newer index, so it is named by its place in the older version and marked
  // as removed.
  if (s.newIndex >= 0) {
    w.block(nameOf(a, s.newIndex, false), line);
  } else {
    w.block(nameOf(a, s.oldIndex, true), line).put(texts::kRemovedBlock);
  }
}

// The typed words of a block as the reader reads them: "X100", in the
// order of the letters, then every G.
struct Words {
  std::string letters[kWordLengths + 1];  // X Y Z I J T; empty where none
  std::string g;                          // the G words, one space apart
};

// The key decides which letters are looked up; the text then gives how they were typed, which the
// key's numbers no longer show.
Words wordsOf(std::string_view text, const BlockKey& key) {
  // The order matches the bits of key.read and the places of key.lengths: bit 0 is X, bit 4 is J.
  static constexpr char kLetters[] = "XYZIJ";
  Words words;
  // extractWord() gets a terminated string, which a view into the list's joined text is not.
  std::string block(text);
  auto typed = [&](char letter) {
    const char* field = nullptr;
    int length = extractWord(block.c_str(), letter, &field);
    std::string word;
    if (length > 0) word.append(1, letter).append(field, std::size_t(length));
    return word;
  };
  for (int k = 0; k < kWordLengths; ++k)
    if ((key.read >> k & 1) != 0) words.letters[k] = typed(kLetters[k]);
  if ((key.read & kToolWordRead) != 0) words.letters[kWordLengths] = typed('T');
  int found = 0;
  // Steps from one G to the next, passing those that yield no word, and stops once as many are
  // found as the key counted.
  for (const char* p = block.c_str(); (p = std::strchr(p, 'G')) != nullptr && found < key.gCount; ++p) {
    const char* field = nullptr;
    int length = extractWord(p, 'G', &field);
    if (length == 0) continue;
    if (!words.g.empty()) words.g += ' ';
    words.g.append(1, 'G').append(field, std::size_t(length));
    ++found;
  }
  return words;
}

std::string joined(const Words& w, bool letters[kWordLengths + 1], bool g) {
  std::string text;
  for (int k = 0; k <= kWordLengths; ++k) {
    if (!letters[k] || w.letters[k].empty()) continue;
    if (!text.empty()) text += ' ';
    text += w.letters[k];
  }
  if (g && !w.g.empty()) {
    if (!text.empty()) text += ' ';
    text += w.g;
  }
  return text;
}

// REQUIRES: block i is kept in oldKept and block j in newKept. Only the words that differ are
// told: "X100 Y5" against "X120 Y5 Z2" gives X100 as the old words and X120 Z2 as the new.
void writeChanged(Writer& w, const Alignment& a, long long i, long long j) {
  const BlockList& o = a.oldKept;
  const BlockList& n = a.newKept;
  BlockKey before, after;
  long long oi = o.find(i), nj = n.find(j);
  o.key(oi, before);
  n.key(nj, after);
  Words wb = wordsOf(o.text(oi), before), wa = wordsOf(n.text(nj), after);
  bool differ[kWordLengths + 1];
  for (int k = 0; k < kWordLengths; ++k) {
    bool inB = (before.read >> k & 1) != 0, inA = (after.read >> k & 1) != 0;
    // A word differs when one block alone has it or both have it with other lengths; where neither
    // has it, the lengths are not looked at.
    differ[k] = inB != inA || (inB && before.lengths[k] != after.lengths[k]);
  }
  bool tb = (before.read & kToolWordRead) != 0, ta = (after.read & kToolWordRead) != 0;
  differ[kWordLengths] = tb != ta || (tb && before.tool != after.tool);
  // The counts are compared first, so the memcmp runs only over an equal number of G words. One
  // changed G brings the whole list into the line.
  bool g = before.gCount != after.gCount || std::memcmp(before.g, after.g, sizeof(int) * before.gCount) != 0;
  std::string oldWords = joined(wb, differ, g), newWords = joined(wa, differ, g);
  // Its name in the newer version too, where that is another.
  const BlockName& was = o.name(oi);
  const BlockName& is = n.name(nj);
  w.put(texts::kChanged).block(was);
  // Compares what block() prints; a shift in column alone adds no second name.
  if (was.line != is.line || was.numbered != is.numbered || was.number != is.number) w.put(texts::kTo).block(is);
  if (oldWords.empty()) {
    w.put(texts::kWordsAdded).put(newWords);
  } else if (newWords.empty()) {
    w.put(texts::kWordsRemoved).put(oldWords);
  } else {
    w.put(texts::kWas).put(oldWords).put(texts::kBecame).put(newWords);
  }
  w.put("\n");
}

void writeOne(Writer& w, const BlockList& list, long long index, const char* what) {
  long long k = list.find(index);
  w.put(what).block(list.name(k)).put(": \"").put(list.text(k)).put("\"\n");
}

void writeDifferences(Writer& w, ByteSink& out, const Comparison& c) {
  long long shown = 0;
  // Every difference is visited but only the first kShown are written; the total comes from the
  // comparison itself.
  forEachDifference(c.alignment, [&](const Difference& d) {
    if (shown++ < kShown) writeDifference(out, c.alignment, d);
  });
  w.put(texts::kDifferencesTotal).integer(c.differences()).put("\n");
}

void writePath(Writer& w, const Comparison& c) {
  const Alignment& a = c.alignment;
  const PathComparison& p = c.path;
  // Without a parting the other path fields are not read; the sentence depends on whether any
  // blocks differed.
  if (!p.parted) {
    w.put(c.differences() > 0 ? texts::kNothingMoved : texts::kSamePaths);
    return;
  }
  w.put(texts::kParted);
  stepBlock(w, a, p.partedAt);
  w.put("\n").put(texts::kLargest).fixed(p.largest.distance).put(texts::kMillimetresAt);
  stepBlock(w, a, p.largest);
  w.put("\n");
  // The shifts and the meetings in the order of the steps.
  std::size_t s = 0, m = 0;
  long long told = 0;
  auto before = [](const Step& x, const Step& y) { return x.order < y.order; };
  // Merges two lists, each in step order, under one shared limit of kShown lines. With shifts from
  // steps 4 and 9 and a meeting at step 7, they are told as 4, 7, 9.
  while ((s < p.shifts.size() || m < p.meetings.size()) && told < kShown) {
    // The ends are tested before the elements, so neither list is read past its end; on equal
    // orders the meeting goes first.
    if (s < p.shifts.size() && (m == p.meetings.size() || before(p.shifts[s].from, p.meetings[m]))) {
      const Shift& shift = p.shifts[s++];
      stepBlock(w, a, shift.from, texts::kFromLine);
      if (shift.toEnd) {
        w.put(texts::kToEnd);
      } else {
        stepBlock(w, a, shift.to, texts::kToLine);
      }
      w.put(texts::kShifted).point(shift.offset).put("\n");
    } else {
      w.put("  ");
      stepBlock(w, a, p.meetings[m++]);
      w.put(texts::kMeetsAgain);
    }
    ++told;
  }
  long long total = static_cast<long long>(p.shifts.size());
  if (total > kShown) w.put(texts::kShiftsTotal).integer(total).put("\n");
}

void writeFigures(Writer& w, const FigureChanges& f) {
  for (const LayerChange& change : f.layers) {
    char name[drawing::kLayerNameSize];
    // A layer that goes is named from `before`, the others from `after`, the side whose figures
    // are told for them last.
    const drawing::LayerFigures& layer = change.kind == LayerChange::kGoes ? change.before : change.after;
    // layerName() fills the buffer while the arguments are evaluated, before put() reads it.
    w.put(texts::kLayer).put(name, drawing::layerName(layer.layer, name));
    switch (change.kind) {
      case LayerChange::kAppears: w.put(texts::kAppears).elements(change.after); break;
      case LayerChange::kGoes: w.put(texts::kGoes).elements(change.before); break;
      case LayerChange::kChanged:
        w.put(texts::kLayerWas).elements(change.before);
        // elements() has ended the line, so the layer is named again for the second one.
        w.put(texts::kLayer).put(name, drawing::layerName(layer.layer, name));
        w.put(texts::kLayerBecame).elements(change.after);
        break;
    }
  }
  if (f.totalChanged) {
    w.put(texts::kTotalWas).elements(f.totalBefore);
    w.put(texts::kTotalBecame).elements(f.totalAfter);
  }
  if (f.extentsChanged) {
    w.put(texts::kExtentsWere).extents(f.extentsBefore);
    w.put(texts::kExtentsBecame).extents(f.extentsAfter);
  }
}

// `count` is given apart from the notes, and the total line appears only above kShown: a count of
// 20 gets none, 21 does.
void writeNotes(Writer& w, const std::vector<Note>& notes, long long count, const char* what, const char* total) {
  long long shown = 0;
  for (const Note& note : notes) {
    if (shown++ >= kShown) break;
    w.put(what).put(texts::kLine).integer(note.line);
    if (note.numbered) w.put(texts::kBlock).integer(note.block);
    w.put(": ").put(note.text).put("\n");
  }
  if (count > kShown) w.put(total).integer(count).put("\n");
}

// One tool's cut: "снято V куб. см, глубже всего Z z в кадре Nk".
void writeToolCut(Writer& w, const cut::ToolCut& t) {
  // A thousand cubic millimetres make a cubic centimetre: a removed volume of 12345 is told as
  // 12.345.
  w.fixed(t.removed / 1000, 3).put(texts::kToolLowest).fixed(t.lowestZ);
  if (t.cut) w.put(texts::kToolLowestBlock).integer(t.lowestBlock);
  w.put("\n");
}

void writeCut(Writer& w, const CutChanges& c) {
  const cut::Stock& s = c.stock;
  w.put(texts::kStock).put(kExtentsX).fixed(s.x0).put(kExtentsTo).fixed(s.x1);
  w.put(kExtentsY).fixed(s.y0).put(kExtentsTo).fixed(s.y1);
  w.put(kExtentsZ).fixed(s.z0).put(kExtentsTo).fixed(s.z1).put("\n");
  // A tool in one version only gets a single line; one in both gets two, its older cut first.
  for (const ToolChange& t : c.tools) {
    w.put(texts::kTool).integer(t.number);
    if (!t.inOlder) {
      writeToolCut(w.put(texts::kToolAppears), t.newer);
    } else if (!t.inNewer) {
      writeToolCut(w.put(texts::kToolGoes), t.older);
    } else {
      writeToolCut(w.put(texts::kToolWas), t.older);
      writeToolCut(w.put(texts::kTool).integer(t.number).put(texts::kToolBecame), t.newer);
    }
  }
  if (c.totalChanged) {
    w.put(texts::kRemovedWas).fixed(c.totalBefore / 1000, 3).put(texts::kCubicCentimetres);
    w.put(texts::kRemovedBecame).fixed(c.totalAfter / 1000, 3).put(texts::kCubicCentimetres);
  }
}

}  // namespace

BlockName nameOf(const Alignment& a, long long index, bool older) {
  const BlockList& list = older ? a.oldKept : a.newKept;
  long long k = list.find(index);
  // An index that is not kept is taken to be the version's last block, whose name the alignment
  // holds separately.
  if (k >= 0) return list.name(k);
  return older ? a.oldLast : a.newLast;
}

void forEachDifference(const Alignment& a, const std::function<void(const Difference&)>& visit) {
  for (const Hunk& h : a.hunks) {
    // Pairs the blocks by position, and what is left over on one side is removed or added. Three
    // older against two newer give two changed pairs and one removal.
    std::vector<long long> o = wordedBlocks(a, h, true), n = wordedBlocks(a, h, false);
    std::size_t k = 0;
    // A removal stands at the block after the stretch: newFirst 10 and newCount 2 put it at 12.
    long long after = h.newFirst + h.newCount;
    for (; k < o.size() && k < n.size(); ++k) visit({Step::kChanged, o[k], n[k], n[k]});
    for (std::size_t r = k; r < o.size(); ++r) visit({Step::kRemoved, o[r], -1, after});
    for (std::size_t r = k; r < n.size(); ++r) visit({Step::kAdded, -1, n[r], n[r]});
  }
}

void writeDifference(ByteSink& out, const Alignment& a, const Difference& d) {
  Writer w(out);
  switch (d.kind) {
    case Step::kChanged: writeChanged(w, a, d.oldIndex, d.newIndex); break;
    case Step::kRemoved: writeOne(w, a.oldKept, d.oldIndex, texts::kRemoved); break;
    default: writeOne(w, a.newKept, d.newIndex, texts::kAdded); break;
  }
}

void writeReport(ByteSink& out, const char* oldName, const char* newName, const Comparison& c) {
  Writer w(out);
  w.name(oldName).put(kBlocksRead).integer(c.alignment.oldBlocks).put("\n");
  w.name(newName).put(kBlocksRead).integer(c.alignment.newBlocks).put("\n");
  writeDifferences(w, out, c);
  writePath(w, c);
  writeFigures(w, c.figures);
  writeNotes(w, c.notes.gained, c.notes.gainedCount, texts::kNoteGained, texts::kNotesGainedTotal);
  writeNotes(w, c.notes.lost, c.notes.lostCount, texts::kNoteLost, texts::kNotesLostTotal);
  if (!c.cutMade()) return;
  writeCut(w, c.cut);
  writeNotes(w, c.cut.notes.gained, c.cut.notes.gainedCount, texts::kNoteGained, texts::kNotesGainedTotal);
  writeNotes(w, c.cut.notes.lost, c.cut.notes.lostCount, texts::kNoteLost, texts::kNotesLostTotal);
}

}  // namespace trajecta::compare

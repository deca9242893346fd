// The set of control programs that the reader tests convert: every class
// of program that unbalances the bare chain rules, a few sound ones by
// hand, a hundred random ones with their blocks kept for a model of what
// they draw, and forty of random bytes. The same set, seed and all, for
// the Lisp reader of the scripts and the DXF readers.
#pragma once

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace trajecta::testing {

// One block as the generator made it, for the model.
struct Block {
  std::string text;
  bool hasX = false, hasY = false, hasZ = false, hasT = false;
  long x = 0, y = 0, z = 0, i = 0, j = 0, t = 0;  // hundredths, tool
  int dwells = 0;
};

inline std::string blockText(const Block& b, const std::vector<int>& gs, int n) {
  std::string s;
  if (n > 0) s += "N" + std::to_string(n) + " ";
  for (int g : gs) s += "G" + std::to_string(g) + " ";
  if (b.hasX) s += "X" + std::to_string(b.x) + " ";
  if (b.hasY) s += "Y" + std::to_string(b.y) + " ";
  if (b.hasZ) s += "Z" + std::to_string(b.z) + " ";
  if (b.i != 0) s += "I" + std::to_string(b.i) + " ";
  if (b.j != 0) s += "J" + std::to_string(b.j) + " ";
  if (b.hasT) s += "T" + std::to_string(b.t) + " ";
  if (!s.empty()) s.pop_back();
  return s + "\n";
}

// Reads a block written by hand back into its words (only the forms used
// here: each word once, integers, G words any number of times).
inline Block parseHandBlock(const std::string& line) {
  Block b;
  b.text = line + "\n";
  std::istringstream words(line);
  std::string w;
  while (words >> w) {
    long v = std::stol(w.substr(1));
    switch (w[0]) {
      case 'X': b.hasX = true; b.x = v; break;
      case 'Y': b.hasY = true; b.y = v; break;
      case 'Z': b.hasZ = true; b.z = v; break;
      case 'I': b.i = v; break;
      case 'J': b.j = v; break;
      case 'T': b.hasT = true; b.t = v; break;
      case 'G': b.dwells += v == 4; break;
      default: break;
    }
  }
  return b;
}

inline std::vector<Block> handProgram(const std::string& text) {
  std::vector<Block> blocks;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) blocks.push_back(parseHandBlock(line));
  return blocks;
}

inline std::vector<Block> randomProgram(std::mt19937& random) {
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  std::vector<Block> blocks;
  int count = 1 + pick(14);
  int n = 0;
  for (int k = 0; k < count; ++k) {
    Block b;
    std::vector<int> gs;
    static const int kG[] = {1, 2, 3, 1, 2, 3, 4, 17, 18, 19, 17};
    for (int g = pick(4) == 0 ? 2 : pick(2); g > 0; --g) gs.push_back(kG[pick(11)]);
    for (int g : gs) b.dwells += g == 4;
    int moves = pick(8);
    b.hasX = moves & 1 || pick(3) == 0;
    b.hasY = moves & 2;
    b.hasZ = moves == 4 || pick(6) == 0;
    if (pick(5) == 0) b.hasX = b.hasY = b.hasZ = false;
    b.x = b.hasX ? pick(4001) - 2000 : 0;
    b.y = b.hasY ? pick(4001) - 2000 : 0;
    b.z = b.hasZ ? pick(401) - 200 : 0;
    if (pick(2) == 0) b.i = pick(2001) - 1000;
    if (pick(2) == 0) b.j = pick(2001) - 1000;
    if (pick(5) == 0) {
      static const int kT[] = {1, 2, 5, 7, 42, 99, 100, -3, 0, 2, 5};
      b.hasT = true;
      b.t = kT[pick(11)];
    }
    n += 1 + (pick(6) == 0 ? pick(20) : 0);
    b.text = blockText(b, gs, pick(10) == 0 ? 0 : n);
    blocks.push_back(b);
  }
  return blocks;
}

// Bytes of any kind, most of them those of control programs: read by the
// converter as they come, with no model of what they draw.
inline std::string randomBytes(std::mt19937& random) {
  static const char kCommon[] = "NXYZIJTG0123456789-+. \n\r";
  std::string s(random() % 400, ' ');
  for (char& c : s) c = random() % 4 == 0 ? char(random() % 256) : kCommon[random() % (sizeof kCommon - 1)];
  return s;
}

inline std::string programText(const std::vector<Block>& blocks) {
  std::string s;
  for (const Block& b : blocks) s += b.text;
  return s;
}

// The programs of the set: the blocks of the first `modelled` ones, and
// the text of every one.
struct ProgramSet {
  std::vector<std::vector<Block>> programs;  // empty for the random bytes
  std::vector<std::string> texts;
  std::size_t modelled = 0;
};

inline ProgramSet generatedPrograms() {
  ProgramSet set;
  for (const char* text : {
           "N1 G2 X100 Y100\nN2 G1 X100",
           "N1 X100\nN2 G2 G1 X100",
           "N1 X100\nN2 G2 G3 X100 Y100\nN3 G1 X100",
           "N1 X100\nN2 G2 X100 Y100\nN3 G1",
           "N1 X100\nN2 G2 X100 Y100\nN3 G1\nN4 G2 X100 Y100",
           "N1 X100\nN2 G2 X100 Y100\nN3 G1 G1 X100",
           "N1 X100\nN2 G2 X100 Y100\nN3 G1 T5 X100\nN4 X100",
           "N1 X100\nN2 G2 G2 X100 Y100\nN3 G1 X100",
           "N1 X100\nN2 G2\n",
           "N1 X100\nN2 G2 G18 X100 Z100\nN3 G1 X100",
           "N1 G1 X1000\nN2 G2 G18 X500 Z500 I500\nN3 G1 X1000\nN4 X1000",
           "N1 G1",
           "N1 G1 X1000 Y0\nN2 Y500\nN3 G2 X500 Y500 I500 J0\nN4 G1 X1000\nN5 T2 Y-1000\nN6 X-2500",
           "N1 T3 G2 X100 Y100\nN2 G3 X100 Y-100 J100\nN3 X0 Y0\nN4 G1 T100 Z5\nN5 T-3 X1",
           "N7 X1\nN8 T2\nN9 T0\nN10 Y1\nN11 G4 X5 T7\nN12 Z1\nN13 G19 G2 Y1 Z1\nN14 G17 X1 Y1",
       })
    set.programs.push_back(handProgram(text));
  std::mt19937 random(20260601);
  while (set.programs.size() < 120) set.programs.push_back(randomProgram(random));
  for (const auto& blocks : set.programs) set.texts.push_back(programText(blocks));
  set.modelled = set.programs.size();
  while (set.texts.size() < set.modelled + 40) {
    set.texts.push_back(randomBytes(random));
    set.programs.emplace_back();
  }
  return set;
}

// The start point of the set's program `p`, in hundredths: every third one
// off the origin.
inline void startOf(std::size_t p, long& x, long& y, long& z) {
  bool offset = p % 3 == 1;
  x = offset ? 150 : 0, y = offset ? -225 : 0, z = offset ? 50 : 0;
}

}  // namespace trajecta::testing

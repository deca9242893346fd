// The yardstick of the benchmark: the second edition's conversion (colours
// by tool) written the plain way of a C library program, a line read with
// fgets, each field with atof, each record with fprintf. It draws what
// trajecta2 draws; only printf's own rounding of exact halves can make a
// digit differ. Not part of the product.
//
//   reference_convert <control program> <drawing script>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What lasts from one line to the next. Positions are sums of incremental words, in millimetres;
// px, py and pz are where the next element starts. firstMove stays 1 until straight() draws, and
// arcs do not clear it. lineOpen means a LINE command in the script still waits for points.
struct State {
  double x = 0, y = 0, z = 0;     // current
  double px = 0, py = 0, pz = 0;  // previous
  double stepX = 0;
  double arcI = 0, arcJ = 0;
  int mode = 1, plane = 17, block = 0;
  int firstMove = 1, chainBroken = 0, lineOpen = 0, pendingTool = 0;
  int missing = 0, dwell = 0;
  int counters[101];
};

// The field after the first `letter` of the line, or null when it has none.
const char* field(const char* line, char letter) {
  // Only the first occurrence counts: in "(X) X5" the X before the parenthesis has no number, so
  // the result is null although a number follows later.
  const char* at = std::strchr(line, letter);
  if (at == nullptr) return nullptr;
  char c = at[1];
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return at + 1;
  return nullptr;
}

double length(const char* line, char letter, bool* present) {
  const char* f = field(line, letter);
  *present = f != nullptr;
  // Words are hundredths of a millimetre, so X1250 gives 12.5. An absent word gives 0, which
  // leaves a summed position where it was. The step through float rounds long words: 16777217
  // becomes 16777216.
  return f != nullptr ? double(float(std::atof(f))) * 0.01 : 0.0;
}

void closeLine(State& s, std::FILE* out) {
  // The empty string ends the LINE command and the parenthesis ends the call. Any other command
  // has to come after this, or it would land among the points of the line.
  if (s.lineOpen) std::fprintf(out, "\"\")\r\n");
  s.lineOpen = 0;
}

void parse(State& s, char* line) {
  const char* f = field(line, 'N');
  if (f != nullptr) s.block = std::atoi(f);
  bool hasX, hasY, hasZ, has;
  // Kept apart from the sum because a G4 further along the same line has to take it back.
  s.stepX = length(line, 'X', &hasX);
  s.x += s.stepX;
  s.y += length(line, 'Y', &hasY);
  s.z += length(line, 'Z', &hasZ);
  s.missing = !hasX && !hasY && !hasZ;
  s.arcI = length(line, 'I', &has);
  s.arcJ = length(line, 'J', &has);
  if ((f = field(line, 'T')) != nullptr) s.pendingTool = std::atoi(f);
  // Goes through every G word in the order written, so a later one overrides an earlier one of the
  // same group.
  for (const char* g = std::strchr(line, 'G'); g != nullptr; g = std::strchr(g + 1, 'G')) {
    if ((f = field(g, 'G')) == nullptr) continue;
    int n = std::atoi(f);
    if (n == 1) {
      // Compared before the mode is set: G1 after an arc breaks the chain, while G1 repeated among
      // straight moves lets the open LINE go on.
      s.chainBroken = s.mode != 1;
      s.mode = 1;
    } else if (n == 2 || n == 3) {
      s.chainBroken = s.mode == 1;
      s.mode = n;
    } else if (n == 4) {
      // The X of a dwell is a time, not a move, so the step added above is taken off again.
      s.x -= s.stepX;
      s.dwell = 1;
    } else if (n >= 17 && n <= 19) {
      s.plane = n;
    }
  }
}

void toolChange(State& s, std::FILE* out) {
  // Taken before the line is closed: in straight mode a new LINE must follow the layer records, as
  // the next straight block writes just its end point.
  bool restart = s.mode == 1 && !s.firstMove;
  closeLine(s, out);
  int t = s.pendingTool;
  // Tools 1 to 99 get a new layer for each change: tool 5 gives t5_1, then t5_2. Other numbers
  // share layer 1 in white.
  if (t >= 1 && t <= 99) {
    std::fprintf(out, "(command \"_LAYER\" \"_NEW\" \"t%d_%d\" \"_SET\" \"t%d_%d\" \"\")\r\n", t,
                 s.counters[t], t, s.counters[t]);
    std::fprintf(out, "(command \"_COLOR\" \"%d\")\r\n", t);
    ++s.counters[t];
  } else {
    std::fprintf(out, "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\r\n");
    std::fprintf(out, "(command \"_COLOR\" \"white\")\r\n");
  }
  if (restart) {
    std::fprintf(out, "(command \"_LINE\"\r\r\n\"%.3f,%.3f,%.3f\"   ;N%d\r\n", s.x, s.y, s.z,
                 s.block);
    s.lineOpen = 1;
  }
}

void straight(State& s, std::FILE* out) {
  if (s.firstMove) {
    std::fprintf(out, "(command \"_LINE\"\r\n\"%.2f,%.2f,%.2f\"\r\n", s.px, s.py, s.pz);
    s.lineOpen = 1;
    // A LINE begins at the previous point when the chain was broken or an arc or circle closed it;
    // otherwise the end point below simply extends the open one.
    s.firstMove = 0;
  } else if (s.chainBroken || !s.lineOpen) {
    closeLine(s, out);
    std::fprintf(out, "(command \"_LINE\"\r\n\"%.2f,%.2f,%.2f\"   ;N%3.3d\r\n", s.px, s.py, s.pz,
                 s.block - 1);
    s.lineOpen = 1;
  }
  std::fprintf(out, "\"%.2f,%.2f,%.2f\"   ;N%3.3d\r\n", s.x, s.y, s.z, s.block);
}

void arc(State& s, std::FILE* out) {
  double r = std::sqrt(s.arcI * s.arcI + s.arcJ * s.arcJ);
  closeLine(s, out);
  // Equal ends give the ARC command no chord to work from, so a full circle is reported on the
  // standard output and stays out of the script.
  if (s.x == s.px && s.y == s.py) {
    std::printf("full circle in block %d\n", s.block);
  } else if (s.mode == 2) {
    std::fprintf(out, "(command \"_ARC\" \"%.2f,%.2f,%.2f\" \"_E\"      \"%.2f,%.2f\" \"_R\" "
                 "\"%.3f\")   ;N%3.3d\r\n", s.x, s.y, s.z, s.px, s.py, r, s.block);
  } else {
    std::fprintf(out, "(command \"_ARC\" \"%.2f,%.2f,%.2f\" \"_E\"       \"%.2f,%.2f\" \"_R\" "
                 "\"%.3f\")   ;N%3.3d\r\n", s.px, s.py, s.z, s.x, s.y, r, s.block);
  }
}

void draw(State& s, std::FILE* out) {
  // These returns come before the tool is looked at, so a T word on a line without coordinates, or
  // on a dwell, waits for the next block that moves.
  if (s.missing) return;
  if (s.dwell) return;
  if (s.firstMove && s.pendingTool == 0)
    std::fprintf(out, "(command \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")\r\n");
  if (s.pendingTool != 0) {
    toolChange(s, out);
    // With nothing drawn before, toolChange() opened no line, so the first move is drawn here,
    // from the previous point and on the new layer.
    if (s.firstMove) {
      straight(s, out);
      s.px = s.x, s.py = s.y, s.pz = s.z;
    }
    s.pendingTool = 0;
    return;
  }
  if (s.mode == 1) {
    straight(s, out);
  } else if (s.plane == 17) {
    arc(s, out);
  } else {
    std::printf("arc outside the XY plane in block %d\n", s.block);
  }
  // The path moves on even when an arc was left out, so the next element starts at that arc's end.
  s.px = s.x, s.py = s.y, s.pz = s.z;
  s.chainBroken = 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: reference_convert <control program> <drawing script>\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* out = std::fopen(argv[2], "wb");
  if (in == nullptr || out == nullptr) {
    std::perror(in == nullptr ? argv[1] : argv[2]);
    return 1;
  }
  State s;
  // The counters have no initial value of their own; starting at 1 makes the first layer of each
  // tool end in _1.
  for (int& c : s.counters) c = 1;
  std::fprintf(out, "(defun v()\r\n(setvar \"cmdecho\" 0)\r\n");
  std::fprintf(out, "(command \"_UCS\" \"3\" \"0,0,0\" \"1,0,0\" \"0,1,0\")\r\n");
  char line[100];
  while (std::fgets(line, 99, in) != nullptr) {
    std::size_t n = std::strlen(line);
    if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n') line[n - 2] = '\n', line[n - 1] = 0;
    // A dwell holds for its own block alone, unlike mode and plane; left set, it would stop all
    // later drawing.
    s.dwell = 0;
    parse(s, line);
    draw(s, out);
  }
  // The last LINE must end before the parenthesis that closes the function v, which the script
  // then runs.
  closeLine(s, out);
  std::fprintf(out, "\r\n)\r\n(command (v))\r\n(command \"_Zoom\" \"_All\")\r\n");
  std::fclose(in);
  return std::fclose(out) == 0 ? 0 : 1;
}

// The drawing script's first client is a Lisp reader. This program makes a
// set of control programs (every class that unbalances the bare chain
// rules, the worked example, a hundred random ones and forty of random
// bytes), converts each with both editions, colours by tool off and on,
// and has SBCL load every script with stand-ins for command and setvar
// that record each call (record_calls.lisp). Each script must load without
// an error, define v, and make exactly the calls that its lines, read one
// by one, mean to make: setvar and the UCS, each LAYER, COLOR and ARC, each
// LINE with its points, then the call of v's value and the zoom. The
// points, radii, layers and colours of all but the random bytes are
// checked once more against a model of the program: every point the path
// reaches, every radius its I and J give, every tool change that reaches a
// moving block.
//
// Usage: lisp_reader_test RECORD_CALLS_LISP. Exit status 77 (skipped)
// where sbcl is missing.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "numbers/number_format.h"
#include "tests/generated_programs.h"
#include "tests/unit/convert.h"

namespace fs = std::filesystem;
using namespace trajecta;
using namespace trajecta::testing;

namespace {

// --- What the script means, read line by line ------------------------------

using Call = std::string;  // as prin1 prints it: (COMMAND "_LINE" ...)

std::vector<std::string> linesOf(const std::string& script) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < script.size()) {
    std::size_t end = script.find('\n', at);
    if (end == std::string::npos) end = script.size();
    std::string line = script.substr(at, end - at);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// The quoted strings and bare words of a line, before its comment.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ';') break;
    if (c == '"') {
      std::size_t end = line.find('"', i + 1);
      out.push_back(line.substr(i, end + 1 - i));
      i = end + 1;
    } else if (c == '(' || c == ')' || c == ' ') {
      ++i;
    } else {
      std::size_t end = line.find_first_of(" ()", i);
      if (end == std::string::npos) end = line.size();
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

std::string callOf(const std::vector<std::string>& t) {
  std::string s = "(";
  for (std::size_t k = 0; k < t.size(); ++k) {
    std::string w = t[k];
    if (w[0] != '"')
      for (char& c : w) c = char(std::toupper(static_cast<unsigned char>(c)));
    s += (k ? " " : "") + w;
  }
  return s + ")";
}

// The calls that the script's lines mean, in the order a run of the script
// makes them; "" when a line is not understood.
std::vector<Call> meantCalls(const std::string& script, std::string& fault) {
  std::vector<Call> body, after;
  std::vector<std::string> line;  // a LINE command being read
  bool inLine = false, inDefinition = false, called = false;
  for (const std::string& l : linesOf(script)) {
    if (l == "(defun v()") {
      inDefinition = true;
    } else if (l == ")" && inDefinition && !inLine) {
      inDefinition = false;
    } else if (l.empty()) {
    } else if (l.rfind("(command \"_LINE\"", 0) == 0) {
      line = {"COMMAND", "\"_LINE\""};
      inLine = true;
    } else if (l == "\"\")") {
      line.push_back("\"\"");
      body.push_back(callOf(line));
      inLine = false;
    } else if (inLine && l[0] == '"') {
      line.push_back(tokens(l)[0]);
    } else if (l == "(command (v))") {
      called = true;
      after.push_back("(COMMAND NIL)");
    } else if (l[0] == '(') {
      (inDefinition ? body : after).push_back(callOf(tokens(l)));
    } else {
      fault = "a line not understood: " + l;
    }
  }
  if (!called) fault = "v is never called";
  std::vector<Call> calls = called ? body : std::vector<Call>{};
  calls.insert(calls.end(), after.begin(), after.end());
  return calls;
}

// --- The model ----------------------------------------------------------------

std::string fixed(double v, int decimals) {
  char text[kFixedTextSize];
  formatFixed(v, decimals, text);
  return text;
}

std::string hundredths(long v, int decimals) {
  std::string s = std::to_string(std::labs(v) / 100) + "." +
                  std::string(1, char('0' + std::labs(v) / 10 % 10)) +
                  std::string(1, char('0' + std::labs(v) % 10));
  if (decimals == 3) s += "0";
  return v < 0 ? "-" + s : s;
}

struct Model {
  std::set<std::string> xy, z, radii;
  std::vector<std::string> toolRecords;  // LAYER and COLOR calls, in order
};

Model modelOf(const std::vector<Block>& blocks, long sx, long sy, long sz, bool colours) {
  Model m;
  long x = sx, y = sy, z = sz;
  auto reached = [&] {
    for (int d : {2, 3}) {
      m.xy.insert(hundredths(x, d) + "," + hundredths(y, d));
      m.z.insert(hundredths(z, d));
    }
  };
  reached();
  m.radii.insert("0.000");
  int counters[100];
  for (int& c : counters) c = 1;
  long pending = 0;
  for (const Block& b : blocks) {
    x += b.x - long(b.dwells) * b.x;
    y += b.y;
    z += b.z;
    reached();
    double i = double(float(b.i)) * 0.01, j = double(float(b.j)) * 0.01;
    m.radii.insert(fixed(std::sqrt(i * i + j * j), 3));
    if (colours && b.hasT) pending = b.t;
    bool moves = (b.hasX || b.hasY || b.hasZ) && b.dwells == 0;
    if (moves && pending != 0) {
      if (pending >= 1 && pending <= 99) {
        std::string name = "\"t" + std::to_string(pending) + "_" +
                           std::to_string(counters[pending]++) + "\"";
        m.toolRecords.push_back("(COMMAND \"_LAYER\" \"_NEW\" " + name + " \"_SET\" " + name + " \"\")");
        m.toolRecords.push_back("(COMMAND \"_COLOR\" \"" + std::to_string(pending) + "\")");
      } else {
        m.toolRecords.push_back("(COMMAND \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")");
        m.toolRecords.push_back("(COMMAND \"_COLOR\" \"white\")");
      }
      pending = 0;
    }
  }
  return m;
}

// Checks the meant calls against the model; "" when they agree.
std::string modelFault(const std::vector<Call>& calls, const Model& m, bool colours) {
  auto point = [&](const std::string& quoted, bool withZ) -> bool {
    std::string p;
    // A sum of hundredths may come out a hair below zero: -0.00 is 0.00.
    for (std::size_t k = 1; k + 1 < quoted.size(); ++k) {
      bool negativeZero = quoted[k] == '-' && quoted.find_first_not_of("0.", k + 1) ==
                                                  std::min(quoted.find(',', k), quoted.size() - 1);
      if (!negativeZero) p += quoted[k];
    }
    std::size_t c1 = p.find(','), c2 = p.find(',', c1 + 1);
    if (!withZ) return m.xy.count(p) == 1;
    return c2 != std::string::npos && m.xy.count(p.substr(0, c2)) == 1 &&
           m.z.count(p.substr(c2 + 1)) == 1;
  };
  std::vector<std::string> tools;
  for (const Call& call : calls) {
    std::vector<std::string> t = tokens(call);
    if (t.size() < 2) continue;
    if (t[1] == "\"_LINE\"") {
      for (std::size_t k = 2; k + 1 < t.size(); ++k)
        if (!point(t[k], true)) return "a LINE point the path never reaches: " + t[k];
    } else if (t[1] == "\"_ARC\"") {
      if (t.size() != 7 || !point(t[2], true) || !point(t[4], false))
        return "an ARC point the path never reaches: " + call;
      if (m.radii.count(t[6].substr(1, t[6].size() - 2)) == 0)
        return "an ARC radius no block gives: " + call;
    } else if (t[1] == "\"_COLOR\"" || t[1] == "\"_LAYER\"") {
      tools.push_back(call);
    }
  }
  // A default-layer record that the white colour does not follow belongs
  // to the first move, not to a tool change.
  const std::string kDefault = "(COMMAND \"_LAYER\" \"_MAKE\" \"1\" \"_SET\" \"1\" \"\")";
  std::vector<std::string> got;
  for (std::size_t k = 0; k < tools.size(); ++k) {
    bool nextWhite = k + 1 < tools.size() && tools[k + 1] == "(COMMAND \"_COLOR\" \"white\")";
    if (tools[k] != kDefault || nextWhite) got.push_back(tools[k]);
  }
  std::vector<std::string> expected = colours ? m.toolRecords : std::vector<std::string>{};
  if (got != expected) {
    std::string s = "tool records differ from the model:\n  got:";
    for (auto& g : got) s += "\n    " + g;
    s += "\n  model:";
    for (auto& g : expected) s += "\n    " + g;
    return s;
  }
  return "";
}

// --- Running SBCL -----------------------------------------------------------

bool haveSbcl() { return std::system("command -v sbcl >/dev/null 2>&1") == 0; }

// Runs sbcl in a session of its own, the standard input /dev/null.
int runSbcl(const std::string& harness, const std::string& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    execlp("sbcl", "sbcl", "--script", harness.c_str(), dir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Script {
  std::string name, program, script;
  std::vector<Block> blocks;
  bool colours;
  const EditionRules* rules;
  long sx, sy, sz;
  bool modelled;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lisp_reader_test RECORD_CALLS_LISP\n");
    return 2;
  }
  if (!haveSbcl()) {
    std::printf("skipped: sbcl is not installed (apt-get install sbcl)\n");
    return 77;
  }

  ProgramSet set = generatedPrograms();
  const std::vector<std::vector<Block>>& programs = set.programs;
  const std::vector<std::string>& texts = set.texts;
  const std::size_t modelled = set.modelled;

  char pattern[] = "/tmp/trajecta-lisp-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 2;
  std::string dir = pattern;
  std::vector<Script> scripts;
  std::ofstream list(dir + "/scripts.txt");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    for (const EditionRules* rules : {&kSecondEdition, &kFirstEdition}) {
      for (int colours : {0, 1}) {
        Script s;
        s.blocks = programs[p];
        s.program = texts[p];
        s.modelled = p < modelled;
        s.colours = colours == 1;
        s.rules = rules;
        startOf(p, s.sx, s.sy, s.sz);
        Options o;
        o.rules = rules;
        o.colourByTool = colours;
        o.start = {float(s.sx) / 100, float(s.sy) / 100, float(s.sz) / 100};
        s.script = testing::convert(s.program, o).script;
        s.name = "p" + std::to_string(p) + (rules == &kFirstEdition ? "-first" : "-second") +
                 (colours ? "-colours" : "") + ".lsp";
        std::ofstream(dir + "/" + s.name, std::ios::binary) << s.script;
        list << s.name << "\n";
        scripts.push_back(s);
      }
    }
  }
  list.close();

  int sbcl = runSbcl(argv[1], dir);
  int failures = 0;
  if (sbcl != 0) {
    std::printf("sbcl ended with status %d\n", sbcl);
    ++failures;
  }
  for (const Script& s : scripts) {
    std::string fault;
    std::vector<Call> meant = meantCalls(s.script, fault);
    std::vector<std::string> got = linesOf(readFile(dir + "/" + s.name + ".calls"));
    std::vector<std::string> want = {"loaded", "v defined: yes"};
    want.insert(want.end(), meant.begin(), meant.end());
    if (fault.empty() && got != want) {
      fault = "the recorded calls differ from the script's lines";
      std::size_t k = 0;
      while (k < got.size() && k < want.size() && got[k] == want[k]) ++k;
      fault += "\n  first difference at call " + std::to_string(k) + ":\n  recorded: " +
               (k < got.size() ? got[k] : "(none)") + "\n  meant:    " +
               (k < want.size() ? want[k] : "(none)");
    }
    if (fault.empty() && s.modelled) fault = modelFault(meant, modelOf(s.blocks, s.sx, s.sy, s.sz, s.colours), s.colours);
    if (!fault.empty()) {
      if (++failures <= 10)
        std::printf("FAIL %s: %s\n--- program ---\n%s--- script ---\n%s\n", s.name.c_str(),
                    fault.c_str(), s.program.c_str(), lf(s.script).c_str());
    }
  }
  std::error_code ignored;
  if (failures == 0) fs::remove_all(dir, ignored);
  std::printf("%zu scripts read by sbcl, %d failed%s\n", scripts.size(), failures,
              failures ? (", kept in " + dir).c_str() : "");
  return failures == 0 ? 0 : 1;
}

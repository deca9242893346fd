/*
 * Turns the words of the command line into options, or into the first usage error met. The loop in
 * parseArguments sorts each word into a program, a long option or a run of letters, finds the
 * option in kOptions and passes it with its value to take, which stores it in the Options being
 * built. Rules that join several options are checked only after the last word, since options and
 * programs come in any order. The settings made afterwards point into those Options, which must
 * therefore outlive them.
 */
#include "convert/options.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "convert/texts.h"
#include "platform/answers.h"
#include "platform/console.h"

namespace trajecta::convert {

namespace {

// The options, short and long, and whether each takes a value.
struct Option {
  // take switches on this code, so 1 and 2 are case labels there. The code 0 is shared by
  // --version and --compare, which take tells apart by name.
  char letter;  // below ' ' for a long option alone (each its own)
  const char* name;
  bool takesValue;
  // Taken only when typed whole: --compare came after the others, whose
  // shortest beginnings (--c, --co) it leaves to --colour-by-tool.
  bool whole = false;
  // Came with the cut, after the others: a beginning it shares with an
  // older option stands for the older.
  bool ofTheCut = false;
};
constexpr Option kOptions[] = {
    {'f', "format", true},  {'e', "edition", true}, {'s', "start", true},
    {'c', "colour-by-tool", false}, {'o', "output", true}, {'d', "directory", true},
    {'q', "quiet", false},  {'h', "help", false},   {0, "version", false},
    {0, "compare", false, true},
    {'t', "tools", true, false, true}, {1, "stock", true, false, true}, {2, "resolution", true, false, true},
};

// Fails the reading with `error` about `quoted`.
Parsed& failed(Parsed& parsed, const char* error, const std::string& quoted) {
  // The first error stays, whatever fails later. Returning `parsed` lets a caller record the error
  // and return in one statement.
  if (*parsed.error == '\0') {
    parsed.error = error;
    parsed.quoted = quoted;
  }
  return parsed;
}

// A number and nothing else, as the dialogue reads it: no white space,
// which the dialogue would skip, and nothing after it.
bool readOneNumber(const std::string& part, float& value) {
  if (part.empty() || part.find_first_of(" \t\n\v\f\r") != std::string::npos) return false;
  MemorySource source(part);
  AnswerReader reader(source);
  std::string rest;
  // A word still readable after the number means the text held more than one value, so it is
  // refused.
  return reader.readNumber(value) && !reader.readWord(rest);
}

// `count` numbers with a comma between each two, into `into`.
bool readNumbers(const std::string& text, float* const* into, int count) {
  std::size_t at = 0;
  for (int k = 0; k < count; ++k) {
    std::size_t comma = text.find(',', at);
    // A comma must be absent exactly at the last number. For three numbers, "1,2" fails at k = 1,
    // where a comma is due, and "1,2,3,4" at k = 2, where none may follow.
    if ((comma == std::string::npos) != (k == count - 1)) return false;
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // Numbers read before a failure have already been stored, so callers pass temporaries and copy
    // them only on success.
    if (!readOneNumber(part, *into[k])) return false;
    at = comma + 1;
  }
  return true;
}

// The list replaces the default format and any earlier list: "dxf,stl" gives 2 | 8 = 10, without
// kLsp. A name repeated changes nothing, but an empty one, as after the comma of "dxf,", is an
// unknown format. The error quotes the whole list.
bool parseFormats(const std::string& list, unsigned& formats, Parsed& parsed) {
  formats = 0;
  std::size_t at = 0;
  for (;;) {
    std::size_t comma = list.find(',', at);
    std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (name == "lsp") {
      formats |= kLsp;
    } else if (name == "dxf") {
      formats |= kDxf;
    } else if (name == "html") {
      formats |= kHtml;
    } else if (name == "stl") {
      formats |= kStl;
    } else {
      failed(parsed, texts::kUnknownFormat, list);
      return false;
    }
    if (comma == std::string::npos) return true;
    at = comma + 1;
  }
}

// Takes `option` with its value, `shown` as typed.
void take(const Option& option, const std::string& shown, const std::string& value, Parsed& parsed) {
  Options& o = parsed.options;
  switch (option.letter) {
    case 'f':
      o.formatsGiven = true;
      parseFormats(value, o.formats, parsed);
      break;
    case 'e':
      if (value == "1" || value == "2") {
        o.edition = value[0] - '0';
      } else {
        failed(parsed, texts::kBadEdition, value);
      }
      break;
    case 's':
      if (!parseStartPoint(value, o.start)) failed(parsed, texts::kBadStart, value);
      break;
    case 'c': o.colourByTool = true; break;
    case 'o':
    case 'd':
      // An empty value can still arrive here, from "--output=" or an empty next word. It must not
      // be stored, because an empty name means that the option was not given.
      if (value.empty()) {
        failed(parsed, texts::kMissingValue, shown);
      } else {
        (option.letter == 'o' ? o.output : o.directory) = value;
      }
      break;
    case 't':
      switch (o.tools.read(value)) {
        case cut::ToolTable::kRead: o.cut = true; break;
        case cut::ToolTable::kBadList: failed(parsed, texts::kBadTools, value); break;
        case cut::ToolTable::kNegativeDiameter: failed(parsed, texts::kNegativeDiameter, value); break;
        case cut::ToolTable::kCornerTooLarge: failed(parsed, texts::kCornerTooLarge, value); break;
      }
      break;
    case 1:
      if (parseStock(value, o.stock)) {
        o.stockGiven = true;
      } else {
        failed(parsed, texts::kBadStock, value);
      }
      break;
    case 2: {
      float cell = 0;
      // The limit is a float like the value read: 0.01f lies slightly below the double 0.01, so
      // comparing with the double would refuse that very float.
      if (readOneNumber(value, cell) && cell >= 0.01f) {
        o.resolution = double(cell);
      } else {
        failed(parsed, texts::kBadResolution, value);
      }
      break;
    }
    case 'q': o.quiet = true; break;
    case 'h': o.help = true; break;
    default:
      (std::strcmp(option.name, "compare") == 0 ? o.compare : o.version) = true;
      break;
  }
}

}  // namespace

bool parseStartPoint(const std::string& text, StartPoint& start) {
  StartPoint read;
  float* into[] = {&read.x, &read.y, &read.z};
  if (!readNumbers(text, into, 3)) return false;
  start = read;
  return true;
}

bool parseStock(const std::string& text, cut::Stock& stock) {
  float corners[6];
  float* into[] = {&corners[0], &corners[1], &corners[2], &corners[3], &corners[4], &corners[5]};
  if (!readNumbers(text, into, 6)) return false;
  // Infinite corners would pass the test for equal corners below, so they are refused first, as is
  // a NaN.
  for (float c : corners)
    if (!std::isfinite(c)) return false;
  cut::Stock read{};
  double* lows[] = {&read.x0, &read.y0, &read.z0};
  double* highs[] = {&read.x1, &read.y1, &read.z1};
  // The corners may come in either order along each axis: 10,0,0,0,5,-3 gives x from 0 to 10, y
  // from 0 to 5 and z from -3 to 0. The caller's stock is touched only once all three axes have
  // room.
  for (int k = 0; k < 3; ++k) {
    if (corners[k] == corners[k + 3]) return false;
    *lows[k] = double(std::min(corners[k], corners[k + 3]));
    *highs[k] = double(std::max(corners[k], corners[k + 3]));
  }
  stock = read;
  return true;
}

void writeUsageError(const Parsed& parsed) {
  console::writeError(parsed.error);
  console::writeErrorName(parsed.quoted.c_str());
  console::writeError(texts::kSeeHelp);
}

Parsed parseArguments(const std::vector<std::string>& arguments) {
  Parsed parsed;
  Options& o = parsed.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // A lone "-" and an empty word count as programs; after "--" so does every word, even one
    // beginning with a dash.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      o.programs.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (word[1] == '-') {
      // --name, --name=value, or an unambiguous beginning of a name.
      std::size_t equals = word.find('=');
      std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      // Matches among the older options and among the cut's: a beginning
      // that the cut's share with an older one stands for the older
      // (--s, --st for --start), as it did before they came.
      const Option* found[2] = {nullptr, nullptr};
      // Both arrays are indexed by ofTheCut: 0 for the older options, 1 for the cut's.
      int counts[2] = {0, 0};
      bool exact = false;
      for (const Option& option : kOptions) {
        // A whole name ends the search and goes into slot 0 even for an option of the cut, because
        // the choice below takes slot 0 for an exact match. It is also the only way to reach an
        // option marked `whole`.
        if (name == option.name) {
          found[0] = &option;
          exact = true;
          break;
        }
        if (!name.empty() && !option.whole && std::strncmp(option.name, name.c_str(), name.size()) == 0) {
          found[option.ofTheCut] = &option;
          ++counts[option.ofTheCut];
        }
      }
      // "--s" begins both start and stock, giving counts of 1 and 1, and slot 0 makes it --start.
      // "--sto" gives 0 and 1, so slot 1 makes it --stock.
      int of = exact || counts[0] > 0 ? 0 : 1;
      int matches = exact ? 1 : counts[of];
      const Option* option = found[of];
      // With no match `option` is null, so this test has to come before any use of it.
      if (matches == 0) return failed(parsed, texts::kUnknownOption, word);
      if (matches > 1) return failed(parsed, texts::kAmbiguousOption, word);
      std::string value;
      if (equals != std::string::npos) {
        if (!option->takesValue) return failed(parsed, texts::kNoValueTaken, word);
        value = word.substr(equals + 1);
      } else if (option->takesValue) {
        if (i + 1 == arguments.size()) return failed(parsed, texts::kMissingValue, word);
        // Advancing `i` uses up the next word, which the outer loop then does not read as an
        // option or a program.
        value = arguments[++i];
      }
      take(*option, word, value, parsed);
      if (*parsed.error != '\0') return parsed;
      continue;
    }
    // -abc: letters run together; a letter that takes a value takes the
    // rest of the word, or the next word.
    for (std::size_t at = 1; at < word.size(); ++at) {
      const Option* found = nullptr;
      // Codes not above a space are left out, so a control character typed after the dash cannot
      // select a long option.
      for (const Option& option : kOptions)
        if (option.letter > ' ' && option.letter == word[at]) found = &option;
      std::string shown = std::string("-") + word[at];
      if (found == nullptr) return failed(parsed, texts::kUnknownOption, shown);
      // Options without a value cannot fail in take, so the run goes on unchecked. In "-qcf dxf",
      // q and c are taken here, then f finds its word used up and takes "dxf".
      if (!found->takesValue) {
        take(*found, shown, "", parsed);
        continue;
      }
      std::string value;
      if (at + 1 < word.size()) {
        value = word.substr(at + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return failed(parsed, texts::kMissingValue, shown);
      }
      take(*found, shown, value, parsed);
      break;
    }
    if (*parsed.error != '\0') return parsed;
  }
  // Help and version need no program, so the checks below are skipped; an error in a word read
  // earlier has already returned.
  if (o.help || o.version) return parsed;
  if (o.compare) {
    if (o.programs.size() != 2) return failed(parsed, texts::kCompareTwo, "");
    // The one output of a comparison is its page, named by -o or -d.
    if (o.formatsGiven && o.formats != kHtml) return failed(parsed, texts::kCompareFormats, "");
    // The format and the page's name must be given together or not at all: -f html alone lacks a
    // name, and -o or -d alone lacks the format. With neither, the comparison is accepted.
    if (o.formatsGiven != (!o.output.empty() || !o.directory.empty()))
      return failed(parsed, o.formatsGiven ? texts::kComparePage : texts::kCompareFormats, "");
    return parsed;
  }
  if (o.programs.empty()) return failed(parsed, texts::kNoProgram, "");
  // Clearing the lowest bit leaves something only when several formats are set: 6 & 5 is 4, two
  // outputs, while 4 & 3 is 0, one output. A single name cannot serve several files.
  if (!o.output.empty() && (o.programs.size() > 1 || (o.formats & (o.formats - 1)) != 0))
    return failed(parsed, texts::kOutputForOne, "");
  if ((o.formats & kStl) != 0 && !o.cut) return failed(parsed, texts::kStlWithoutTools, "");
  return parsed;
}

// The tools and stock are pointers into `options`, so it must stay alive and unmoved while the
// settings are used. A null stock asks for the default one.
Settings settingsFor(const Options& options) {
  Settings settings;
  settings.rules = options.edition == 1 ? &kFirstEdition : &kSecondEdition;
  settings.start = options.start;
  settings.colourByTool = options.colourByTool;
  if (options.cut) {
    settings.tools = &options.tools;
    settings.stock = options.stockGiven ? &options.stock : nullptr;
    settings.resolution = options.resolution;
  }
  return settings;
}

compare::Settings compareSettingsFor(const Options& options) {
  // This local copy may go at return: its pointers lead into `options`, not into itself.
  const Settings s = settingsFor(options);
  compare::Settings settings;
  settings.rules = s.rules;
  settings.start = s.start;
  settings.colourByTool = s.colourByTool;
  settings.tools = s.tools;
  settings.stock = s.stock;
  settings.resolution = s.resolution;
  return settings;
}

}  // namespace trajecta::convert

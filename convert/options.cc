#include "convert/options.h"

#include <cstring>
#include <iterator>

#include "convert/texts.h"
#include "platform/answers.h"
#include "platform/console.h"

namespace trajecta::convert {

namespace {

// The options, short and long, and whether each takes a value.
struct Option {
  char letter;  // 0 for a long option alone
  const char* name;
  bool takesValue;
  // Taken only when typed whole: --compare came after the others, whose
  // shortest beginnings (--c, --co) it leaves to --colour-by-tool.
  bool whole = false;
};
constexpr Option kOptions[] = {
    {'f', "format", true},  {'e', "edition", true}, {'s', "start", true},
    {'c', "colour-by-tool", false}, {'o', "output", true}, {'d', "directory", true},
    {'q', "quiet", false},  {'h', "help", false},   {0, "version", false},
    {0, "compare", false, true},
};

// Fails the reading with `error` about `quoted`.
Parsed& failed(Parsed& parsed, const char* error, const std::string& quoted) {
  if (*parsed.error == '\0') {
    parsed.error = error;
    parsed.quoted = quoted;
  }
  return parsed;
}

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
      if (value.empty()) {
        failed(parsed, texts::kMissingValue, shown);
      } else {
        (option.letter == 'o' ? o.output : o.directory) = value;
      }
      break;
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
  std::size_t at = 0;
  for (int k = 0; k < 3; ++k) {
    std::size_t comma = text.find(',', at);
    if ((comma == std::string::npos) != (k == 2)) return false;
    std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // A number and nothing else: no white space, which the dialogue would
    // skip, and nothing after it.
    if (part.empty() || part.find_first_of(" \t\n\v\f\r") != std::string::npos) return false;
    MemorySource source(part);
    AnswerReader reader(source);
    std::string rest;
    if (!reader.readNumber(*into[k]) || reader.readWord(rest)) return false;
    at = comma + 1;
  }
  start = read;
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
      const Option* found = nullptr;
      int matches = 0;
      for (const Option& option : kOptions) {
        if (name == option.name) {
          found = &option;
          matches = 1;
          break;
        }
        if (!name.empty() && !option.whole && std::strncmp(option.name, name.c_str(), name.size()) == 0) {
          found = &option;
          ++matches;
        }
      }
      if (matches == 0) return failed(parsed, texts::kUnknownOption, word);
      if (matches > 1) return failed(parsed, texts::kAmbiguousOption, word);
      std::string value;
      if (equals != std::string::npos) {
        if (!found->takesValue) return failed(parsed, texts::kNoValueTaken, word);
        value = word.substr(equals + 1);
      } else if (found->takesValue) {
        if (i + 1 == arguments.size()) return failed(parsed, texts::kMissingValue, word);
        value = arguments[++i];
      }
      take(*found, word, value, parsed);
      if (*parsed.error != '\0') return parsed;
      continue;
    }
    // -abc: letters run together; a letter that takes a value takes the
    // rest of the word, or the next word.
    for (std::size_t at = 1; at < word.size(); ++at) {
      const Option* found = nullptr;
      for (const Option& option : kOptions)
        if (option.letter != 0 && option.letter == word[at]) found = &option;
      std::string shown = std::string("-") + word[at];
      if (found == nullptr) return failed(parsed, texts::kUnknownOption, shown);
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
  if (o.help || o.version) return parsed;
  if (o.compare) {
    if (o.programs.size() != 2) return failed(parsed, texts::kCompareTwo, "");
    if (o.formatsGiven || !o.output.empty() || !o.directory.empty())
      return failed(parsed, texts::kCompareFormats, "");
    return parsed;
  }
  if (o.programs.empty()) return failed(parsed, texts::kNoProgram, "");
  if (!o.output.empty() && (o.programs.size() > 1 || (o.formats & (o.formats - 1)) != 0))
    return failed(parsed, texts::kOutputForOne, "");
  return parsed;
}

Settings settingsFor(const Options& options) {
  Settings settings;
  settings.rules = options.edition == 1 ? &kFirstEdition : &kSecondEdition;
  settings.start = options.start;
  settings.colourByTool = options.colourByTool;
  return settings;
}

}  // namespace trajecta::convert

// The texts converted at compile time (platform/cp866_text.h): the
// conversion is the run-time one for every character of code page 866,
// and every text that the programs write, found in their sources, reads
// back from its code page 866 bytes as it was written. (A text with a
// character that code page 866 lacks does not compile at all.)
#include "platform/cp866_text.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/encoding.h"

namespace trajecta {
namespace {

std::string asString(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Code page 866's upper half, 0x80 to 0xFF, written as this file's UTF-8.
constexpr char8_t kUpperHalf[] =
    u8"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
    u8"абвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u8"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    u8"рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00a0";

TEST(Cp866Text, EveryCharacterIsItsByte) {
  constexpr auto& upper = cp866<kUpperHalf>;
  static_assert(sizeof upper == 129);
  for (int byte = 0x80; byte <= 0xFF; ++byte) EXPECT_EQ(static_cast<unsigned char>(upper[byte - 0x80]), byte);
  EXPECT_EQ(std::string(upper), encoding::utf8ToCp866(asString(kUpperHalf)));
  constexpr auto& ascii = cp866<u8"\t\n\r !\"#~ AZaz09\\">;
  EXPECT_STREQ(ascii, "\t\n\r !\"#~ AZaz09\\");
  EXPECT_EQ(sizeof cp866<u8"Ё">, 2u);
  EXPECT_EQ(sizeof cp866<u8"">, 1u);
}

TEST(Cp866Text, Utf8TextsKeepTheirBytes) {
  constexpr auto& text = utf8<u8"Весь чертёж — ←">;
  EXPECT_EQ(std::string(text), asString(u8"Весь чертёж — ←"));
  EXPECT_EQ(sizeof text, sizeof u8"Весь чертёж — ←");
}

// A text of the sources: cp866<...> or utf8<...> of adjacent u8 literals,
// or a Utf8Literal that both are made of.
struct Found {
  std::string file;
  bool cp866;
  std::string text;  // UTF-8
};

// Reads the u8 literals from `at` (their first u8) to `end`; false for an
// escape or a form this reader does not know.
bool readLiterals(const std::string& source, std::size_t at, char end, std::string& text) {
  for (;;) {
    while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at]))) ++at;
    if (at < source.size() && source[at] == end) return true;
    if (source.compare(at, 3, "u8\"") != 0) return false;
    for (at += 3; at < source.size() && source[at] != '"'; ++at) {
      if (source[at] != '\\') {
        text += source[at];
        continue;
      }
      switch (source[++at]) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        default: return false;
      }
    }
    ++at;
  }
}

std::vector<Found> textsOfTheSources(std::vector<std::string>& unread) {
  std::vector<Found> found;
  for (const char* room : {"apps", "convert", "engine", "html", "drawing", "dxf", "lsp", "numbers", "platform", "web",
                           "compare", "cut"}) {
    std::filesystem::path dir = std::filesystem::path(TRAJECTA_SOURCE) / room;
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cc") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream all;
      all << in.rdbuf();
      std::string source = all.str();
      for (const char* kind : {"cp866<", "utf8<", "Utf8Literal "}) {
        bool literal = kind[0] == 'U';
        for (std::size_t at = source.find(kind); at != std::string::npos; at = source.find(kind, at + 1)) {
          std::size_t first = at + std::string(kind).size();
          if (literal) first = source.find_first_of("=;{(", first) + 1;
          while (first < source.size() && std::isspace(static_cast<unsigned char>(source[first]))) ++first;
          if (source.compare(first, 3, "u8\"") != 0) continue;  // the templates' own
          Found f{entry.path().string(), kind[0] != 'u', ""};
          if (readLiterals(source, first, literal ? ';' : '>', f.text)) {
            found.push_back(f);
          } else {
            unread.push_back(f.file + ": " + source.substr(at, 40));
          }
        }
      }
    }
  }
  return found;
}

TEST(Cp866Text, EveryTextOfTheProgramsRoundTrips) {
  std::vector<std::string> unread;
  std::vector<Found> texts = textsOfTheSources(unread);
  EXPECT_TRUE(unread.empty()) << unread.front();
  // The dialogue's, trajecta's, the converter's messages, the notes' and
  // the page's, at the least.
  for (const char* file : {"apps/dialogue/texts.h", "convert/texts.h", "engine/messages.h", "engine/note_texts.h",
                           "html/page_texts.h", "drawing/reason_text.cc"}) {
    std::string path = (std::filesystem::path(TRAJECTA_SOURCE) / file).string();
    int count = 0;
    for (const Found& f : texts) count += f.file == path;
    EXPECT_GT(count, 0) << file;
  }
  for (const Found& f : texts) {
    for (std::size_t at = 0; at < f.text.size();) {
      encoding::Decoded d = encoding::decodeUtf8(std::string_view(f.text).substr(at));
      ASSERT_TRUE(d.valid) << f.file << ": " << f.text;
      if (f.cp866) {
        ASSERT_GE(encoding::toCp866(d.character), 0) << f.file << ": " << f.text;
      }
      at += d.length;
    }
    if (!f.cp866) continue;
    std::string back;
    encoding::cp866ToUtf8(encoding::utf8ToCp866(f.text), back);
    EXPECT_EQ(back, f.text) << f.file;
  }
}

}  // namespace
}  // namespace trajecta

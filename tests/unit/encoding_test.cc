// The conversions between code page 866, UTF-8 and UTF-16. The expected
// characters are written as this file's UTF-8, apart from the tables.
#include "platform/encoding.h"

#include <string>

#include <gtest/gtest.h>

#include "apps/dialogue/texts.h"

namespace trajecta::encoding {
namespace {

// The buffer is made for the worst case, kMaxUtf8PerCp866 bytes for every input byte, and then cut
// down to the length the conversion returns.
std::string utf8Of(std::string_view cp866) {
  std::string out(cp866.size() * kMaxUtf8PerCp866, '\0');
  out.resize(std::size_t(cp866ToUtf8(cp866.data(), long(cp866.size()), out.data())));
  return out;
}

TEST(Encoding, EveryCodePage866ByteIsOneCharacterAndBack) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t c = fromCp866(static_cast<unsigned char>(byte));
    // Coming back to the same byte for all 256 values also shows that no two bytes share a
    // character.
    EXPECT_EQ(toCp866(c), byte) << byte;
    if (byte < 0x80) {
      EXPECT_EQ(c, char32_t(byte));
    }
  }
  EXPECT_EQ(toCp866(U'日'), -1);
  // The replacement character stands for bytes that could not be decoded and has no byte of its
  // own in the code page.
  EXPECT_EQ(toCp866(0xFFFD), -1);
}

TEST(Encoding, CodePage866AsUtf8) {
  struct Case {
    std::string cp866;
    std::string utf8;
  } const cases[] = {
      {"\x80\x9f\xa0\xaf\xe0\xef", "АЯапря"},
      {"\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7", "ЁёЄєЇїЎў"},
      {"\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff", "°∙·√№¤■\u00a0"},
      {"\xb0\xb1\xb2\xb3\xc4\xc5\xcd\xdb\xdf", "░▒▓│─┼═█▀"},
      {"\t\r\nA z~", "\t\r\nA z~"},
      {texts::kAskColour, "\nЦвет по инструменту (Y/N)?\n"},
      {texts::kPressAKey, "Для продолжения нажмите любую клавишу!\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8Of(c.cp866), c.utf8);
}

TEST(Encoding, Utf8CharactersAndBytesOfNoSequence) {
  // Invalid input gives U+FFFD with a length of 1, even where more bytes belong to the broken
  // sequence, as in the two-byte "\xe2\x84". A caller can thus step on by one byte and try again.
  struct Case {
    std::string bytes;
    char32_t character;
    std::size_t length;
    bool valid;
  } const cases[] = {
      {"A", U'A', 1, true},
      {"Д.", U'Д', 2, true},
      {"№", U'№', 3, true},
      {"\xf0\x9f\x98\x80", 0x1F600, 4, true},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4, true},
      {"\x80", 0xFFFD, 1, false},              // a continuation byte alone
      {"\x8f\x90\x8e\x83", 0xFFFD, 1, false},  // code page 866 letters
      {"\xc0\x80", 0xFFFD, 1, false},          // overlong
      {"\xe0\x80\x80", 0xFFFD, 1, false},      // overlong
      {"\xed\xa0\x80", 0xFFFD, 1, false},      // a surrogate
      {"\xf4\x90\x80\x80", 0xFFFD, 1, false},  // beyond U+10FFFF
      {"\xf5\x80\x80\x80", 0xFFFD, 1, false},
      {"\xd0", 0xFFFD, 1, false},              // cut short
      {"\xe2\x84", 0xFFFD, 1, false},
      {"\xd0.", 0xFFFD, 1, false},
  };
  for (const Case& c : cases) {
    Decoded got = decodeUtf8(c.bytes);
    EXPECT_EQ(got.character, c.character) << c.bytes;
    EXPECT_EQ(got.length, c.length) << c.bytes;
    EXPECT_EQ(got.valid, c.valid) << c.bytes;
  }
}

TEST(Encoding, Utf8PrefixCountsCharacters) {
  // The limit is in characters and the result in bytes: eight Cyrillic letters take 16.
  EXPECT_EQ(utf8Prefix("ДЕТАЛЬНАЯ12", 8), std::string("ДЕТАЛЬНА").size());
  EXPECT_EQ(utf8Prefix("ДЕТ", 8), std::string("ДЕТ").size());
  // A byte that belongs to no sequence counts as one character, so "A" and the two stray bytes use
  // up the limit of 3.
  EXPECT_EQ(utf8Prefix("A\x8f\x90Б", 3), 3u);
  EXPECT_EQ(utf8Prefix("", 8), 0u);
}

TEST(Encoding, Utf8NamesAsCodePage866) {
  EXPECT_EQ(utf8ToCp866("ПРОГ.UP"), "\x8f\x90\x8e\x83.UP");
  EXPECT_EQ(utf8ToCp866("ёЁ№"), "\xf1\xf0\xfc");
  // One question mark for each character, not for each of its three bytes.
  EXPECT_EQ(utf8ToCp866("日本.UP"), "??.UP");
  // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
  // the escape.
  EXPECT_EQ(utf8ToCp866("A\x8f" "B"), "A?B");
}

TEST(Encoding, Utf8AndUtf16BothWays) {
  std::u16string wide;
  EXPECT_TRUE(utf8ToUtf16("Ж1.UP \xf0\x9f\x98\x80", wide));
  // The last character lies beyond U+FFFF and takes two UTF-16 units, a surrogate pair, against
  // four bytes of UTF-8.
  EXPECT_EQ(wide, u"Ж1.UP \U0001F600");
  std::string back;
  utf16ToUtf8(wide, back);
  EXPECT_EQ(back, "Ж1.UP \xf0\x9f\x98\x80");

  wide.clear();
  // False reports the bad byte, but the text is still converted, with U+FFFD in its place.
  EXPECT_FALSE(utf8ToUtf16("A\x8f", wide));
  EXPECT_EQ(wide, u"A\uFFFD");

  back.clear();
  // A high surrogate followed by a plain letter and a low one at the end: neither has its partner,
  // so each becomes U+FFFD and the B between them survives.
  utf16ToUtf8(std::u16string{u'A', char16_t(0xD800), u'B', char16_t(0xDC00)}, back);
  EXPECT_EQ(back, "A\uFFFDB\uFFFD");
}

}  // namespace
}  // namespace trajecta::encoding

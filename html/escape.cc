/*
 * Both functions escape text for HTML while turning it into UTF-8, one byte by byte into the
 * caller's buffer, the other character by character straight to the output.
 */
#include "html/escape.h"

#include <cstring>
#include <string_view>

#include "platform/encoding.h"

namespace trajecta::html {

long escapeProgramText(const char* text, long size, char* out) {
  long n = 0;
  for (long k = 0; k < size; ++k) {
    unsigned char c = static_cast<unsigned char>(text[k]);
    if (c == '&') {
      std::memcpy(out + n, "&amp;", 5), n += 5;
    } else if (c == '<') {
      std::memcpy(out + n, "&lt;", 4), n += 4;
    } else if (c == '>') {
      std::memcpy(out + n, "&gt;", 4), n += 4;
    } else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) {
      // Flipping bit 6 gives the caret's character: CR, 0x0D, becomes M, 0x4D, and DEL, 0x7F,
      // becomes ?, 0x3F. These 9 bytes are the longest form, which kEscapedPerByte must cover.
      std::memcpy(out + n, "<i>^", 4), n += 4;
      out[n++] = char(c ^ 0x40);  // ^@ to ^_, and ^? for DEL
      std::memcpy(out + n, "</i>", 4), n += 4;
    } else if (c < 0x80) {
      out[n++] = char(c);
    } else {
      n += encoding::cp866ToUtf8(text + k, 1, out + n);
    }
  }
  return n;
}

void writeName(const char* name, TextOutput& out) {
  std::string_view rest(name);
  while (!rest.empty()) {
    encoding::Decoded d = encoding::decodeUtf8(rest);
    if (!d.valid) {
      out.write("\xef\xbf\xbd");
    } else if (d.character == '&') {
      out.write("&amp;");
    } else if (d.character == '<') {
      out.write("&lt;");
    } else if (d.character == '>') {
      out.write("&gt;");
    } else if (d.character == '"') {
      out.write("&quot;");
    } else {
      out.write(rest.data(), long(d.length));
    }
    // The length must be at least 1 for an invalid byte too, or the loop would not end.
    rest.remove_prefix(d.length);
  }
}

}  // namespace trajecta::html

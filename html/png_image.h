// Pictures for the page, as PNG files of our own making.
#pragma once

#include <string>

namespace trajecta::html {

// Appends to `out` the PNG file of an RGB picture, `width` × `height`
// pixels of 3 bytes each, row after row from the top: 8 bits a channel,
// each row filtered by the one above it, deflated with the fixed codes
// and matches found by hashing three bytes.
// REQUIRES: width > 0, height > 0, rgb holds 3 · width · height bytes.
void encodePng(const unsigned char* rgb, int width, int height, std::string& out);

// Appends `size` bytes of `data` to `out` in base64.
void appendBase64(const unsigned char* data, size_t size, std::string& out);

}  // namespace trajecta::html

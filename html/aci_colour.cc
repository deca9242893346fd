#include "html/aci_colour.h"

namespace trajecta::html {

unsigned aciColour(int index) {
  static constexpr unsigned kNamed[10] = {0,        0xff0000, 0xffff00, 0x00ff00, 0x00ffff,
                                          0x0000ff, 0xff00ff, 0xffffff, 0x808080, 0xc0c0c0};
  if (index < 10) return kNamed[index];
  // Ten colours for each hue, 15 degrees apart from red on: the even ones
  // at full saturation, the odd ones at half, in five shades, 1, 0.65, 0.5,
  // 0.3 and 0.15 of full. Channels worked out in 1/800ths, exactly, and
  // cut down to whole numbers.
  static constexpr int kShades[5] = {100, 65, 50, 30, 15};
  int hue = (index / 10 - 1) * 15;
  int digit = index % 10;
  long high = 255L * kShades[digit / 2] * 8;
  long low = digit % 2 == 1 ? high / 2 : 0;
  long rising = low + (high - low) * (hue % 60) / 60;
  long falling = high - (high - low) * (hue % 60) / 60;
  long rgb[3];
  switch (hue / 60) {
    case 0: rgb[0] = high, rgb[1] = rising, rgb[2] = low; break;
    case 1: rgb[0] = falling, rgb[1] = high, rgb[2] = low; break;
    case 2: rgb[0] = low, rgb[1] = high, rgb[2] = rising; break;
    case 3: rgb[0] = low, rgb[1] = falling, rgb[2] = high; break;
    case 4: rgb[0] = rising, rgb[1] = low, rgb[2] = high; break;
    default: rgb[0] = high, rgb[1] = low, rgb[2] = falling; break;
  }
  return unsigned(rgb[0] / 800) << 16 | unsigned(rgb[1] / 800) << 8 | unsigned(rgb[2] / 800);
}

}  // namespace trajecta::html

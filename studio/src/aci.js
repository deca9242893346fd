// The screen colour (0xRRGGBB) of an AutoCAD colour index, as the preview
// page gives it: the nine named colours, then ten for each hue 15 degrees
// apart from red on, the even ones at full saturation and the odd ones at
// half, in five shades; worked out in 1/800ths and cut down as it does.
const NAMED = [0, 0xff0000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff, 0xffffff, 0x808080, 0xc0c0c0];
const SHADES = [100, 65, 50, 30, 15];

export function aciColour(index) {
  if (index < 10) return NAMED[index];
  if (index > 255) return NAMED[7];
  const hue = (Math.floor(index / 10) - 1) * 15;
  const digit = index % 10;
  const high = 255 * SHADES[digit >> 1] * 8;
  const low = digit % 2 === 1 ? Math.floor(high / 2) : 0;
  const rising = low + Math.floor(((high - low) * (hue % 60)) / 60);
  const falling = high - Math.floor(((high - low) * (hue % 60)) / 60);
  let rgb;
  switch (Math.floor(hue / 60)) {
    case 0: rgb = [high, rising, low]; break;
    case 1: rgb = [falling, high, low]; break;
    case 2: rgb = [low, high, rising]; break;
    case 3: rgb = [low, falling, high]; break;
    case 4: rgb = [rising, low, high]; break;
    default: rgb = [high, low, falling]; break;
  }
  return (Math.floor(rgb[0] / 800) << 16) | (Math.floor(rgb[1] / 800) << 8) | Math.floor(rgb[2] / 800);
}

export function cssColour(index) {
  return '#' + aciColour(index).toString(16).padStart(6, '0');
}

/*
 * Draws the machined stock as an SVG figure and lists its measures as table rows. The box from
 * cutViewBox goes to writeCutView, which shades the height field into pixels, packs them as a PNG
 * and embeds that in base64 beneath a second showing of the top view's path. writeCutFigures needs
 * none of this and takes its totals from the cut writer. Both gather text in a string before
 * writing it and keep no state between calls.
 */
#include "html/cut_view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cut/relief.h"
#include "html/png_image.h"
#include "numbers/number_format.h"
#include "platform/cp866_text.h"

namespace trajecta::html {
namespace {

inline constexpr auto& kCutView = utf8<u8"Заготовка после программы">;
inline constexpr auto& kShowPath = utf8<u8"путь">;
inline constexpr auto& kStockHead = utf8<u8"Заготовка">;
inline constexpr auto& kFrom = utf8<u8" от ">;
inline constexpr auto& kTo = utf8<u8" до ">;
inline constexpr auto& kToolHead = utf8<u8"Фреза T">;
inline constexpr auto& kDiameter = utf8<u8"диаметр ">;
inline constexpr auto& kCorner = utf8<u8" мм, радиус угла ">;
inline constexpr auto& kRemoved = utf8<u8" мм: снято ">;
inline constexpr auto& kLowest = utf8<u8" куб. см, глубже всего Z ">;
inline constexpr auto& kLowestBlock = utf8<u8" в кадре N">;
inline constexpr auto& kRemovedHead = utf8<u8"Снято всего">;
inline constexpr auto& kCubicCentimetres = utf8<u8" куб. см">;

// `value` with `decimals`, without the zeros at its end.
void putNumber(std::string& out, double value, int decimals) {
  char text[kFixedTextSize];
  int n = formatFixed(value, decimals, text);
  // Only a text with a point may lose zeros: 12.50 becomes 12.5 and 3.00 becomes 3, but 100
  // written without decimals must stay 100.
  if (std::memchr(text, '.', size_t(n)) != nullptr) {
    while (text[n - 1] == '0') --n;
    if (text[n - 1] == '.') --n;
  }
  out.append(text, size_t(n));
}

// `value` with `decimals`, as the summary writes it.
void putFixed(std::string& out, double value, int decimals) {
  char text[kFixedTextSize];
  out.append(text, size_t(formatFixed(value, decimals, text)));
}

void putInteger(std::string& out, long long value) {
  char text[kIntegerTextSize];
  out.append(text, size_t(formatInteger(value, 1, text)));
}

}  // namespace

drawing::ViewBox cutViewBox(const cut::Stock& stock, const drawing::ViewBox& top) {
  double w = stock.x1 - stock.x0, h = stock.y1 - stock.y0;
  // Four hundredths of the longer side, but at least 1: a 100 by 50 stock gets 4 on each side, a
  // 10 by 10 one gets 1 instead of 0.4.
  double margin = std::max(0.04 * std::max(w, h), 1.0);
  double x0 = std::min(stock.x0 - margin, top.x), y0 = std::min(stock.y0 - margin, top.y);
  double x1 = std::max(stock.x1 + margin, top.x + top.width);
  double y1 = std::max(stock.y1 + margin, top.y + top.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

void writeCutView(const cut::HeightField& field, const drawing::ViewBox& box, TextOutput& out) {
  const cut::Stock& s = field.stock();
  std::vector<unsigned char> rgb(size_t(field.nx()) * size_t(field.ny()) * 3);
  cut::shadeRelief(field, rgb.data());
  std::string png;
  encodePng(rgb.data(), field.nx(), field.ny(), png);
  // Swapping with an empty vector gives the pixels' memory back before the base64 text is made;
  // clear() would keep it.
  std::vector<unsigned char>().swap(rgb);
  std::string t;
  t += "<figure id=\"cut\"><figcaption>";
  t += kCutView;
  // The check box before the drawing, so that the style alone hides the
  // path when it is cleared.
  t += "</figcaption>\n<input type=\"checkbox\" id=\"cutpath\" checked><label for=\"cutpath\">";
  t += kShowPath;
  t += "</label>\n<svg viewBox=\"";
  // Turned over as the top view is: the vertical axis up.
  putNumber(t, box.x, 2), t += ' ', putNumber(t, -(box.y + box.height), 2), t += ' ';
  putNumber(t, box.width, 2), t += ' ', putNumber(t, box.height, 2);
  t += "\" role=\"img\" aria-label=\"";
  t += kCutView;
  t += "\">\n<image x=\"";
  // The image stands outside the path's scale(1,-1), so its top edge is the negated upper Y: a
  // stock from Y 0 to 50 is placed at y -50 with height 50.
  putNumber(t, s.x0, 3), t += "\" y=\"", putNumber(t, -s.y1, 3);
  t += "\" width=\"", putNumber(t, s.x1 - s.x0, 3), t += "\" height=\"", putNumber(t, s.y1 - s.y0, 3);
  t += "\" preserveAspectRatio=\"none\" href=\"data:image/png;base64,";
  out.write(t);
  // The picture's text in pieces, so that no second copy of it is made.
  std::string piece;
  // Must stay a multiple of 3, since base64 turns 3 bytes into 4 characters: 49152 bytes give
  // 65536 without padding, so only the last piece can end in '=' and the pieces join into one
  // valid text.
  const size_t kPiece = 3 * 16384;
  for (size_t at = 0; at < png.size(); at += kPiece) {
    piece.clear();
    appendBase64(reinterpret_cast<const unsigned char*>(png.data()) + at, std::min(kPiece, png.size() - at), piece);
    out.write(piece);
  }
  t.clear();
  t += "\"/>\n<use class=\"cp\" href=\"#";
  // HtmlWriter::beginView gives the top view's group this id only on a page with a cut; the class
  // cp is what the check box's style rule hides.
  t += kTopDrawingId;
  t += "\"/>\n</svg></figure>\n";
  out.write(t);
}

void writeCutFigures(const cut::CutWriter& cut, const cut::Stock& stock, TextOutput& out) {
  std::string t;
  t += "<tr><th>";
  t += kStockHead;
  t += "</th><td id=\"stock\">";
  const char* axes[] = {"X", "Y", "Z"};
  const double lows[] = {stock.x0, stock.y0, stock.z0}, highs[] = {stock.x1, stock.y1, stock.z1};
  for (int k = 0; k < 3; ++k) {
    if (k > 0) t += "<br>";
    t += axes[k], t += kFrom, putFixed(t, lows[k], 2), t += kTo, putFixed(t, highs[k], 2);
  }
  t += "</td></tr>\n";
  for (int k = 0; k < cut.toolCount(); ++k) {
    const cut::ToolCut& tool = cut.tool(k);
    t += "<tr><th>";
    t += kToolHead;
    putInteger(t, tool.number);
    t += "</th><td class=\"tool\">";
    t += kDiameter, putFixed(t, tool.tool.diameter, 2);
    t += kCorner, putFixed(t, tool.tool.cornerRadius, 2);
    // From cubic millimetres to cubic centimetres: 12500 is written as 12.500.
    t += kRemoved, putFixed(t, tool.removed / 1000, 3);
    t += kLowest, putFixed(t, tool.lowestZ, 2);
    // A tool that cut nothing has no block to name, so its row ends after the depth.
    if (tool.cut) t += kLowestBlock, putInteger(t, tool.lowestBlock);
    t += "</td></tr>\n";
  }
  t += "<tr><th>";
  t += kRemovedHead;
  t += "</th><td id=\"removed\">";
  putFixed(t, cut.removed() / 1000, 3);
  t += kCubicCentimetres;
  t += "</td></tr>\n";
  out.write(t);
}

}  // namespace trajecta::html

/*
 * Writes the drawing as a text DXF of version AC1009. begin() needs finished figures, because the
 * header and layer table come before the entities, so the records must be followed once for the
 * figures and then streamed again for this writer. make() and write() turn each batch into
 * entities through format(), and finish() closes the section that begin() left open.
 */
#include "dxf/dxf_writer.h"

#include <cstring>

#include "numbers/text_builder.h"

namespace trajecta::dxf {

namespace {

using drawing::Element;

// DXF text put together in place: group codes and values, each line ended
// by CR LF.
class Text : public TextBuilder<Text> {
 public:
  using TextBuilder::TextBuilder;

  // Values, each a line of its own.
  Text& fixed(double value, int decimals) { return TextBuilder::fixed(value, decimals).put("\r\n"); }
  Text& shortest(double value) { return TextBuilder::shortest(value).put("\r\n"); }
  Text& integer(long long value) { return TextBuilder::integer(value).put("\r\n"); }
  // A layer's name as AutoCAD R14 keeps it: in capitals (its LAYER
  // command makes T2_1 of the script's t2_1), as DXF R12 names are, which
  // Autodesk's readers insist on.
  Text& layer(const drawing::Layer& layer) {
    // The name is written straight into the buffer past the current end, which needs
    // kLayerNameSize characters free there. grow() then takes in the name without its terminator,
    // which the line end overwrites.
    char* name = end();
    int size = drawing::layerName(layer, name);
    for (int k = 0; k < size; ++k)
      if (name[k] >= 'a' && name[k] <= 'z') name[k] = char(name[k] - 'a' + 'A');
    grow(size);
    return put("\r\n");
  }
  // A point as the groups 10, 20 and 30, or 11, 21 and 31 for a line's end.
  Text& from(const Point3& p, int decimals) {
    return put(" 10\r\n").fixed(p.x, decimals).put(" 20\r\n").fixed(p.y, decimals).put(" 30\r\n").fixed(p.z, decimals);
  }
  // A line's end has 2 decimals in every case, while from() takes them as an argument because a
  // start after a tool change has 3.
  Text& to(const Point3& p) {
    return put(" 11\r\n").fixed(p.x, 2).put(" 21\r\n").fixed(p.y, 2).put(" 31\r\n").fixed(p.z, 2);
  }
};

}  // namespace

// Gives the length written to `out`. Each group code must be followed directly by its value, so
// the opening text stops after code 8 and the layer's name comes next.
long formatEntity(const Element& e, char* out) {
  Text text(out);
  if (e.kind == Element::Kind::kLine) {
    text.put("  0\r\nLINE\r\n  8\r\n");
  } else {
    text.put("  0\r\nARC\r\n  8\r\n");
  }
  text.layer(e.layer);
  // An entity without group 62 takes its layer's colour, so kByLayer is left unwritten.
  if (e.colour != drawing::kByLayer) text.put(" 62\r\n").integer(e.colour);
  if (e.kind == Element::Kind::kLine) {
    text.from(e.from, e.fromDecimals).to(e.to);
  } else {
    // The centre and angles are computed, not read from the script, so they are not cut to its
    // decimals; height and radius keep the script's 2 and 3. Groups 210 to 230 give the normal (0,
    // 0, 1), so the arc runs counter-clockwise seen from above.
    text.put(" 10\r\n").shortest(e.centre.x).put(" 20\r\n").shortest(e.centre.y)
        .put(" 30\r\n").fixed(e.centre.z, 2).put(" 40\r\n").fixed(e.radius, 3)
        .put(" 50\r\n").shortest(e.startAngle).put(" 51\r\n").shortest(e.endAngle)
        .put("210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n");
  }
  return text.size();
}

// Must run after every record is in `figures` and before the first batch of this writer's own pass
// is followed.
void DxfWriter::begin(drawing::Figures& figures) {
  const drawing::Extents& box = figures.extents();
  // With nothing drawn there is no box, and both corners are written as a default point.
  Point3 min = box.any ? box.min : Point3{}, max = box.any ? box.max : Point3{};
  char room[kEntityTextSize];
  Text head(room);
  head.put("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n")
      .put("  9\r\n$EXTMIN\r\n 10\r\n").shortest(min.x).put(" 20\r\n").shortest(min.y)
      .put(" 30\r\n").shortest(min.z)
      .put("  9\r\n$EXTMAX\r\n 10\r\n").shortest(max.x).put(" 20\r\n").shortest(max.y)
      .put(" 30\r\n").shortest(max.z)
      .put("  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTABLES\r\n")
      .put("  0\r\nTABLE\r\n  2\r\nLTYPE\r\n 70\r\n1\r\n")
      .put("  0\r\nLTYPE\r\n  2\r\nCONTINUOUS\r\n 70\r\n0\r\n  3\r\nSolid line\r\n 72\r\n65\r\n 73\r\n0\r\n 40\r\n0.0\r\n")
      .put("  0\r\nENDTAB\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n 70\r\n");
  // Layer 0 is written whether used or not, so counting starts at 1 and the visit skips it. With
  // elements on "0" and the layers "1" and t1_1, the count is 3.
  long long layers = 1;
  figures.forEachLayer([&layers](const drawing::LayerFigures& l) { layers += !(l.layer == drawing::kLayerZero); });
  head.integer(layers);
  out_.writeStored(room, head.size());
  // Each layer as the script's LAYER command makes it: colour 7, a
  // continuous line.
  auto entry = [this](const drawing::Layer& layer) {
    // Each layer is written out on its own, so the buffer's size sets no limit on their number.
    char text[kEntityTextSize];
    Text t(text);
    t.put("  0\r\nLAYER\r\n  2\r\n").layer(layer).put(" 70\r\n0\r\n 62\r\n7\r\n  6\r\nCONTINUOUS\r\n");
    out_.writeStored(text, t.size());
  };
  entry(drawing::kLayerZero);
  // This must skip the same layer as the count above, or the table's stated size would not match
  // its entries.
  figures.forEachLayer([&entry](const drawing::LayerFigures& l) {
    if (!(l.layer == drawing::kLayerZero)) entry(l.layer);
  });
  Text tail(room);
  tail.put("  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  out_.writeStored(room, tail.size());
  // The new pass starts with the pen's initial layer and colour, not those in force at the end of
  // an earlier one.
  restartPen();
}

// Gives 0 when the record draws nothing or is an omission, though the pen still moves past it.
// draw() is left to compute the angles, as groups 50 and 51 need them.
long DxfWriter::format(const Record& record, drawing::Pen& pen, char* out) {
  Element element;
  drawing::Omission omission;
  if (drawing::draw(pen, record, element, omission) != drawing::Drawn::kElement) return 0;
  return formatEntity(element, out);
}

// startOf() holds the pen only once the batch has been followed, so that must come first.
void DxfWriter::make(const RecordBatch& batch) { text_.make(batch, startOf(batch), format); }

void DxfWriter::write(const RecordBatch& batch, BatchTurn& turn) { text_.write(batch, turn, out_, format); }

void DxfWriter::finish() {
  static constexpr char kEnd[] = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  // The size leaves out the literal's terminating null, which must not reach the file.
  out_.writeStored(kEnd, long(sizeof kEnd - 1));
}

}  // namespace trajecta::dxf

// What the CAD draws from the drawing script, element by element: the
// lines and arcs of the LINE and ARC commands, each on the layer and in the
// colour set before it, with the values the script writes.
#pragma once

#include "engine/point.h"
#include "engine/records.h"

namespace trajecta::drawing {

// A layer: "0", the CAD's own before any layer record; "1", the default
// layer; or t<tool>_<count>, the count-th layer of a tool.
struct Layer {
  int tool = -1;  // -1 for "0", 0 for "1"
  int count = 0;
  bool operator==(const Layer&) const = default;
};
inline constexpr Layer kLayerZero{-1, 0};
inline constexpr Layer kDefaultLayer{0, 0};

// Room for a layer's name with its terminator.
constexpr int kLayerNameSize = 32;
// Writes the name of `layer` into `out` and terminates it; gives the length.
// REQUIRES: `out` has room for kLayerNameSize characters.
int layerName(const Layer& layer, char* out);

// The colour of an element drawn before any colour record: its layer's.
constexpr int kByLayer = 256;
// The colour a "white" colour record sets.
constexpr int kWhite = 7;

// One line or arc as the CAD draws it.
struct Element {
  enum class Kind : unsigned char { kLine, kArc };
  Kind kind = Kind::kLine;
  // Decimals of `from` as the script writes it: 3 for the first point of a
  // LINE command begun after a tool change, 2 for every other point.
  unsigned char fromDecimals = 2;
  Layer layer;
  int colour = kByLayer;  // an AutoCAD colour index, or kByLayer
  int blockIndex = 0;     // the block that drew it, as its record says
  long long block = 0;    // its number N
  // The ends, as the script writes them: to 0.01 mm (`from` to 0.001 mm
  // where fromDecimals is 3). An arc runs counter-clockwise from `from` to
  // `to`, both at the z of its start, the end having no z of its own.
  Point3 from;
  Point3 to;
  // An arc's radius as the script writes it (to 0.001 mm), its centre (at
  // the z of its start) and the angles of its ends about the centre, in
  // degrees from 0 up to 360.
  double radius = 0;
  Point3 centre;
  double startAngle = 0;
  double endAngle = 0;
};

// The length of the line from (0, 0, 0) to (x, y, z): by the sum of the
// squares, as fast as it is exact enough; by hypot where the squares
// overflow (an infinity for an infinite one).
double distance(double x, double y, double z);

// Why a block draws nothing.
enum class Omitted : unsigned char {
  kFullCircle,        // an arc ending where it starts: refused by the converter
  kArcInXz,           // an arc in the XZ plane: not drawn by the script
  kArcInYz,           // an arc in the YZ plane: likewise
  kArcCannotBeDrawn,  // ends one point, radius 0 or under half the chord
  kOutOfRange,        // a number of it beyond the doubles' range
};

// A block that draws nothing, and where the path stood when it came.
struct Omission {
  Omitted reason = Omitted::kFullCircle;
  int blockIndex = 0;
  long long block = 0;
  Point3 at;
};

}  // namespace trajecta::drawing

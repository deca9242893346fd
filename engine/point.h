// Points of the path and of the dialogue.
#pragma once

namespace trajecta {

// A point of the path, in millimetres.
struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The start point as the operator typed it, in millimetres, single precision.
struct StartPoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

}  // namespace trajecta

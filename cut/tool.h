// A milling cutter as the cut sees it: its diameter and the radius of its
// corner.
#pragma once

namespace trajecta::cut {

// In millimetres. A corner radius of 0 is a flat end mill, half the
// diameter a ball end, anything between a bull nose.
// REQUIRES (of the users): diameter > 0, 0 <= cornerRadius <= diameter / 2.
struct Tool {
  double diameter = 0;
  double cornerRadius = 0;
};

}  // namespace trajecta::cut

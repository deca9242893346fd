// The arc tangent of y / x as every writer of angles takes it: correctly
// rounded, so that it is the same number on every system, whatever its C
// library's atan2 gives (they differ in the last bit).
#pragma once

namespace trajecta {

// The angle of (x, y) from the x axis in radians, -pi to pi, as std::atan2
// gives it, but the double nearest to the true angle (to one part in
// 2^100 before the rounding). A zero, infinite or NaN argument gives what
// std::atan2 gives, which the standard fixes.
double arcTangent(double y, double x);

}  // namespace trajecta

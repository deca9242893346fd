#include "numbers/arc_tangent.h"

#include <cmath>

namespace trajecta {

namespace {

// Numbers of about 106 bits as the unevaluated sum of two doubles, hi
// holding the value rounded to a double. Exact sums and products by the
// error-free transformations, so no fused multiply-add may stand in for
// them (this file is built with -ffp-contract=off).
struct Double2 {
  double hi, lo;
};

Double2 quickSum(double a, double b) {  // |a| >= |b|
  double s = a + b;
  return {s, b - (s - a)};
}

Double2 twoSum(double a, double b) {
  double s = a + b;
  double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a split into two halves of 26 bits, for an exact product.
void split(double a, double& hi, double& lo) {
  double t = 134217729.0 * a;  // 2^27 + 1
  hi = t - (t - a);
  lo = a - hi;
}

Double2 twoProduct(double a, double b) {
  double p = a * b;
  double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Double2 add(Double2 a, Double2 b) {
  Double2 s = twoSum(a.hi, b.hi);
  Double2 t = twoSum(a.lo, b.lo);
  s = quickSum(s.hi, s.lo + t.hi);
  return quickSum(s.hi, s.lo + t.lo);
}

Double2 negated(Double2 a) { return {-a.hi, -a.lo}; }

Double2 multiply(Double2 a, Double2 b) {
  Double2 p = twoProduct(a.hi, b.hi);
  return quickSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

Double2 divide(Double2 a, Double2 b) {
  double q1 = a.hi / b.hi;
  Double2 r = add(a, negated(multiply(b, {q1, 0})));
  double q2 = r.hi / b.hi;
  r = add(r, negated(multiply(b, {q2, 0})));
  double q3 = r.hi / b.hi;
  Double2 q = quickSum(q1, q2);
  return add(q, {q3, 0});
}

// atan(k / 32) for k = 0 to 32.
constexpr Double2 kTable[33] = {
    {0x0.0p+0, 0x0.0p+0},  // atan(0/32)
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},  // atan(1/32)
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},  // atan(2/32)
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},  // atan(3/32)
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},  // atan(4/32)
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},  // atan(5/32)
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},  // atan(6/32)
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},  // atan(7/32)
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},  // atan(8/32)
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},  // atan(9/32)
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},  // atan(10/32)
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},  // atan(11/32)
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},  // atan(12/32)
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},  // atan(13/32)
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},  // atan(14/32)
    {0x1.c0db4c94ec9f0p-2, -0x1.cc1ce70934c34p-56},  // atan(15/32)
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},  // atan(16/32)
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},  // atan(17/32)
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},  // atan(18/32)
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},  // atan(19/32)
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},  // atan(20/32)
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},  // atan(21/32)
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},  // atan(22/32)
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644f0p-56},  // atan(23/32)
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},  // atan(24/32)
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},  // atan(25/32)
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},  // atan(26/32)
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},  // atan(27/32)
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},  // atan(28/32)
    {0x1.78f6bbd5d315ep-1, 0x1.406a089803740p-55},  // atan(29/32)
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},  // atan(30/32)
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},  // atan(31/32)
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},  // atan(32/32)
};
constexpr Double2 kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Double2 kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Double2 kThird = {0x1.5555555555555p-2, 0x1.5555555555555p-56};
constexpr Double2 kFifth = {0x1.999999999999ap-3, -0x1.999999999999ap-57};
constexpr Double2 kSeventh = {0x1.2492492492492p-3, 0x1.2492492492492p-57};

// atan(u) for |u| <= 1/64: u (1 - z/3 + z^2/5 - z^3/7 + z^4 T), z = u^2,
// T = 1/9 - z/11 + ... + z^4/17 in doubles, the rest of the series below
// 2^-106 of it.
Double2 smallArcTangent(Double2 u) {
  Double2 z = multiply(u, u);
  double w = z.hi;
  double tail = 1.0 / 9 - w * (1.0 / 11 - w * (1.0 / 13 - w * (1.0 / 15 - w / 17)));
  Double2 p = add(negated(kSeventh), multiply(z, {tail, 0}));
  p = add(kFifth, multiply(z, p));
  p = add(negated(kThird), multiply(z, p));
  p = add({1, 0}, multiply(z, p));
  return multiply(u, p);
}

// The angle of the slow way, to about 2^-100 throughout: for the one in
// thousands whose rounding the quick way cannot tell.
double slowArcTangent(double y, double x) {
  double ax = std::fabs(x), ay = std::fabs(y);
  bool steep = ay > ax;
  double n = steep ? ax : ay, d = steep ? ay : ax;
  // atan(n / d), n <= d.
  Double2 angle;
  if (std::ilogb(n) - std::ilogb(d) < -60) {
    // atan(r) = r (1 - r^2 / 3 ...), r^2 below 2^-118: r, correctly rounded
    // by the division, and nothing besides.
    angle = {n / d, 0};
  } else {
    // Scaled to d in [1, 2), so that no product of the division overflows
    // or loses bits below the smallest normal double.
    int e = std::ilogb(d);
    Double2 r = divide({std::ldexp(n, -e), 0}, {std::ldexp(d, -e), 0});
    int k = int(r.hi * 32 + 0.5);
    double c = k / 32.0;
    // atan(r) = atan(c) + atan((r - c) / (1 + r c)).
    Double2 u = divide(add(r, {-c, 0}), add({1, 0}, multiply(r, {c, 0})));
    angle = add(kTable[k], smallArcTangent(u));
  }
  if (steep) angle = add(kHalfPi, negated(angle));
  if (x < 0) angle = add(kPi, negated(angle));
  return y < 0 ? -angle.hi : angle.hi;
}

// The quick way: the angle to about 2^-65 of it in two doubles, mostly in
// plain double arithmetic; false where that is too close to halfway
// between two doubles to tell which is nearer.
bool quickArcTangent(double y, double x, double& result) {
  double ax = std::fabs(x), ay = std::fabs(y);
  bool steep = ay > ax;
  double n = steep ? ax : ay, d = steep ? ay : ax;
  int e = std::ilogb(d);
  if (std::ilogb(n) - e < -60 || e > 500 || e < -500) return false;
  // r = n / d as rh + rl; c the nearest k / 32; u = (r - c) / (1 + r c).
  double rh = n / d;
  Double2 p = twoProduct(rh, d);
  double rl = ((n - p.hi) - p.lo) / d;
  int k = int(rh * 32 + 0.5);
  double c = k / 32.0;
  Double2 num = twoSum(rh - c, rl);  // rh - c is exact: they are within 1/64
  Double2 rc = twoProduct(rh, c);
  Double2 den = twoSum(1, rc.hi);
  den.lo += rc.lo + rl * c;
  double uh = num.hi / den.hi;
  Double2 t = twoProduct(uh, den.hi);
  double ul = (((num.hi - t.hi) - t.lo) + num.lo - uh * den.lo) / den.hi;
  // atan(u) = u + u z (-1/3 + z/5 - ...), z = u^2 <= 2^-12: the sum after
  // u in doubles is 2^-53 of 2^-12 of u.
  double z = uh * uh;
  double rest = uh * z *
                (-1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 - z / 15))))));
  Double2 angle = twoSum(kTable[k].hi, uh);
  angle = quickSum(angle.hi, angle.lo + (kTable[k].lo + ul + rest));
  if (steep) {
    Double2 a = twoSum(kHalfPi.hi, -angle.hi);
    angle = quickSum(a.hi, a.lo + (kHalfPi.lo - angle.lo));
  }
  if (x < 0) {
    Double2 a = twoSum(kPi.hi, -angle.hi);
    angle = quickSum(a.hi, a.lo + (kPi.lo - angle.lo));
  }
  // Both ends of what the angle may be round to the same double.
  double error = std::fabs(angle.hi) * 0x1p-60;
  if (angle.hi + (angle.lo + error) != angle.hi || angle.hi + (angle.lo - error) != angle.hi) return false;
  result = y < 0 ? -angle.hi : angle.hi;
  return true;
}

}  // namespace

double arcTangent(double y, double x) {
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0 || y == 0) return std::atan2(y, x);
  double angle;
  return quickArcTangent(y, x, angle) ? angle : slowArcTangent(y, x);
}

}  // namespace trajecta

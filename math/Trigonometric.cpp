#include "math/PortableMath.h"

#include "math/DoubleBits.h"

#include <cmath>

// Sine, cosine and tangent by the classic kernels on |r| <= pi/4 (as in Sun's freely distributed
// fdlibm): the argument is reduced to r = x - n pi/2, carried as two doubles, with pi/2 split into
// 33-bit parts so that n * part is exact; then a minimax polynomial of r (sine, cosine) or a
// polynomial with a final exact-ish division (tangent, cotangent) gives the value, and n mod 4
// picks the function and sign.

namespace PortableMath {
namespace {

constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;

constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

constexpr double kT[13] = {
  3.33333333333334091986e-01, 1.33333333333201242699e-01, 5.39682539762260521377e-02,
  2.18694882948595424599e-02, 8.86323982359930005737e-03, 3.59207910759131235356e-03,
  1.45620945432529025516e-03, 5.88041240820264096874e-04, 2.46463134818469906812e-04,
  7.81794442939557092300e-05, 7.14072491382608190305e-05, -1.85586374855275456654e-05,
  2.59073051863633712884e-05,
};
constexpr double kPiOver4 = 7.85398163397448278999e-01;
constexpr double kPiOver4Lo = 3.06161699786838301793e-17;

constexpr double kInvPiOver2 = 6.36619772367581382433e-01;
constexpr double kPiOver2Part1 = 1.57079632673412561417e+00;  // first 33 bits of pi/2
constexpr double kPiOver2Part1Tail = 6.07710050650619224932e-11; // pi/2 - part 1
constexpr double kPiOver2Part2 = 6.07710050630396597660e-11;  // next 33 bits
constexpr double kPiOver2Part2Tail = 2.02226624879595063154e-21;
constexpr double kPiOver2Part3 = 2.02226624871116645580e-21;  // next 33 bits
constexpr double kPiOver2Part3Tail = 8.47842766036889956997e-32;
constexpr double kExactReductionLimit = 823549.6561232; // 2^19 pi/2
constexpr double kTwoPi = 6.283185307179586;

// sin(x + y) for |x| <= pi/4, y a correction far below ulp(x); hasTail false means y is 0.
double KernelSin(double x, double y, bool hasTail)
{
  const double z = x * x;
  const double v = z * x;
  const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
  if (!hasTail)
    return x + v * (kS1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

// cos(x + y) for |x| <= pi/4.
double KernelCos(double x, double y)
{
  const double z = x * x;
  const double r = z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
  const std::int32_t ix = HighWord(x) & 0x7FFFFFFF;
  if (ix < 0x3FD33333) // |x| < 0.3
    return 1.0 - (0.5 * z - (z * r - x * y));
  // 1 - z/2 split as (1 - qx) - (z/2 - qx), with qx = x^2/4 rounded to a few bits, or 0.28125.
  const double qx = ix > 0x3FE90000 ? 0.28125 : std::bit_cast<double>(static_cast<std::uint64_t>(ix - 0x00200000) << 32);
  const double hz = 0.5 * z - qx;
  const double a = 1.0 - qx;
  return a - (hz - (z * r - x * y));
}

// tan(x + y) when odd is false, -1 / tan(x + y) when odd is true, for |x| <= pi/4.
double KernelTan(double x, double y, bool odd)
{
  const std::int32_t hx = HighWord(x);
  const std::int32_t ix = hx & 0x7FFFFFFF;
  if (ix < 0x3E300000) // |x| < 2^-28
    return odd ? -1.0 / (x + y) : x + y;
  const bool large = ix >= 0x3FE59428; // |x| >= 0.6744: work on pi/4 - |x|
  if (large)
  {
    if (hx < 0)
    {
      x = -x;
      y = -y;
    }
    const double z = kPiOver4 - x;
    const double w = kPiOver4Lo - y;
    x = z + w;
    y = 0.0;
  }
  double z = x * x;
  double w = z * z;
  // Odd and even terms apart, so that the two short polynomials run side by side.
  double r = kT[1] + w * (kT[3] + w * (kT[5] + w * (kT[7] + w * (kT[9] + w * kT[11]))));
  double v = z * (kT[2] + w * (kT[4] + w * (kT[6] + w * (kT[8] + w * (kT[10] + w * kT[12])))));
  double s = z * x;
  r = y + z * (s * (r + v) + y);
  r += kT[0] * s;
  w = x + r;
  if (large)
  {
    const double iy = odd ? -1.0 : 1.0;
    const double sign = hx < 0 ? -1.0 : 1.0;
    return sign * (iy - 2.0 * (x - (w * w / (w + iy) - r)));
  }
  if (!odd)
    return w;
  // -1 / (x + r) with the division's error compensated: w and -1/w cut to their high words.
  z = ClearLowWord(w);
  v = r - (z - x);
  const double a = -1.0 / w;
  const double t = ClearLowWord(a);
  s = 1.0 + t * z;
  return t + a * (s + t * v);
}

// x = n pi/2 + (hi + lo) with |hi + lo| <= about pi/4; returns n.
int ReduceByHalfPi(double x, double& hi, double& lo)
{
  if (!(x > -kExactReductionLimit && x < kExactReductionLimit))
    x = std::fmod(x, kTwoPi); // exact remainder, but by a rounded 2 pi: approximate only
  const bool negative = x < 0.0;
  const double t = negative ? -x : x;
  const int n = static_cast<int>(t * kInvPiOver2 + 0.5);
  const double fn = n;
  double r = t - fn * kPiOver2Part1;
  double w = fn * kPiOver2Part1Tail;
  double y0 = r - w;
  const int exponentX = (HighWord(t) >> 20) & 0x7FF;
  // Where r - w cancelled more than 16 bits, the next 33 bits of pi/2 are brought in, and again
  // beyond 49 bits.
  if (exponentX - ((HighWord(y0) >> 20) & 0x7FF) > 16)
  {
    double u = r;
    w = fn * kPiOver2Part2;
    r = u - w;
    w = fn * kPiOver2Part2Tail - ((u - r) - w);
    y0 = r - w;
    if (exponentX - ((HighWord(y0) >> 20) & 0x7FF) > 49)
    {
      u = r;
      w = fn * kPiOver2Part3;
      r = u - w;
      w = fn * kPiOver2Part3Tail - ((u - r) - w);
      y0 = r - w;
    }
  }
  const double y1 = (r - y0) - w;
  hi = negative ? -y0 : y0;
  lo = negative ? -y1 : y1;
  return negative ? -n : n;
}

bool WithinQuarterPi(double x)
{
  return (HighWord(x) & 0x7FFFFFFF) <= 0x3FE921FB;
}

} // namespace

double Sin(double x)
{
  if (x != x || x - x != 0.0)
    return x - x; // NaN for NaN and the infinities
  if (WithinQuarterPi(x))
    return (HighWord(x) & 0x7FFFFFFF) < 0x3E400000 ? x : KernelSin(x, 0.0, false);
  double hi;
  double lo;
  switch (ReduceByHalfPi(x, hi, lo) & 3)
  {
  case 0: return KernelSin(hi, lo, true);
  case 1: return KernelCos(hi, lo);
  case 2: return -KernelSin(hi, lo, true);
  default: return -KernelCos(hi, lo);
  }
}

double Cos(double x)
{
  if (x != x || x - x != 0.0)
    return x - x;
  if (WithinQuarterPi(x))
    return (HighWord(x) & 0x7FFFFFFF) < 0x3E400000 ? 1.0 : KernelCos(x, 0.0);
  double hi;
  double lo;
  switch (ReduceByHalfPi(x, hi, lo) & 3)
  {
  case 0: return KernelCos(hi, lo);
  case 1: return -KernelSin(hi, lo, true);
  case 2: return -KernelCos(hi, lo);
  default: return KernelSin(hi, lo, true);
  }
}

void SinCos(double x, double& sine, double& cosine)
{
  if (x != x || x - x != 0.0)
  {
    sine = cosine = x - x;
    return;
  }
  if (WithinQuarterPi(x))
  {
    const bool tiny = (HighWord(x) & 0x7FFFFFFF) < 0x3E400000;
    sine = tiny ? x : KernelSin(x, 0.0, false);
    cosine = tiny ? 1.0 : KernelCos(x, 0.0);
    return;
  }
  double hi;
  double lo;
  const int quadrant = ReduceByHalfPi(x, hi, lo) & 3;
  const double kernelSin = KernelSin(hi, lo, true);
  const double kernelCos = KernelCos(hi, lo);
  switch (quadrant)
  {
  case 0: sine = kernelSin; cosine = kernelCos; break;
  case 1: sine = kernelCos; cosine = -kernelSin; break;
  case 2: sine = -kernelSin; cosine = -kernelCos; break;
  default: sine = -kernelCos; cosine = kernelSin; break;
  }
}

double Tan(double x)
{
  if (x != x || x - x != 0.0)
    return x - x;
  if (WithinQuarterPi(x))
    return KernelTan(x, 0.0, false);
  double hi;
  double lo;
  const int n = ReduceByHalfPi(x, hi, lo);
  return KernelTan(hi, lo, (n & 1) != 0);
}

} // namespace PortableMath

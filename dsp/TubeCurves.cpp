#include "dsp/TubeCurves.h"

// The two transfer tables are built at compile time: monotone cubic Hermite curves
// (Fritsch-Carlson, with the PCHIP weighted harmonic-mean slopes) through measured plate voltages
// of the stage at whole and telling grid voltages. Positions are in table points (200 per volt),
// so every measured voltage falls exactly on a point.
//
// Table 1 is table 0 plus a difference that is zero up to -1.5 V and rises monotonically through
// the measured differences above it: below about -1.4 V the two agree within 0.01 V, above it
// they part. The difference joins with zero slope, so table 1 stays as smooth as table 0.

namespace {

constexpr float kLowestInput = -5.0f;
constexpr float kHighestInput = 5.0f;
constexpr float kPointsPerVolt = 200.0f;
constexpr float kInputCutoffs[kNumTubeCurves] = {18264.863f, 4424.043f};

// Table point where table 1 starts to leave table 0 (-1.5 V).
constexpr int kPartingPoint = 700;

struct Knot
{
  int point;
  double value;
};

constexpr int kNumKnots = 10;

constexpr Knot kTable0Knots[kNumKnots] = {
  {0, 338.497},    // -5 V
  {200, 328.772},  // -4 V
  {400, 298.428},  // -3 V
  {560, 259.486},  // -2.2 V
  {600, 248.181},  // -2 V
  {800, 184.768},  // -1 V
  {1000, 133.596}, //  0 V
  {1200, 120.676}, // +1 V
  {1400, 114.968}, // +2 V
  {2000, 106.654}, // +5 V
};

// Table 1 where it differs from table 0.
constexpr int kNumTable1Knots = 5;
constexpr Knot kTable1Knots[kNumTable1Knots] = {
  {800, 184.941},  // -1 V
  {1000, 142.276}, //  0 V
  {1200, 131.612}, // +1 V
  {1400, 126.427}, // +2 V
  {2000, 118.529}, // +5 V
};

constexpr double Abs(double x) { return x < 0.0 ? -x : x; }

// A monotone piecewise cubic Hermite curve through up to kNumKnots knots.
struct MonotoneCubic
{
  double x[kNumKnots] = {};
  double y[kNumKnots] = {};
  double slope[kNumKnots] = {};
  int count = 0;

  // Three-point end slope, limited so that the end interval stays monotone.
  static constexpr double EndSlope(double h0, double h1, double m0, double m1)
  {
    double d = ((2.0 * h0 + h1) * m0 - h0 * m1) / (h0 + h1);
    if (d * m0 <= 0.0)
      d = 0.0;
    else if (m0 * m1 <= 0.0 && Abs(d) > Abs(3.0 * m0))
      d = 3.0 * m0;
    return d;
  }

  // hasFirstSlope: the first knot's slope is given rather than estimated.
  constexpr MonotoneCubic(const Knot* knots, int n, bool hasFirstSlope, double firstSlope)
    : count(n)
  {
    double h[kNumKnots] = {};
    double secant[kNumKnots] = {};
    for (int i = 0; i < n; ++i)
    {
      x[i] = knots[i].point;
      y[i] = knots[i].value;
    }
    for (int i = 0; i + 1 < n; ++i)
    {
      h[i] = x[i + 1] - x[i];
      secant[i] = (y[i + 1] - y[i]) / h[i];
    }
    for (int i = 1; i + 1 < n; ++i)
    {
      if (secant[i - 1] * secant[i] <= 0.0)
      {
        slope[i] = 0.0;
        continue;
      }
      const double w1 = 2.0 * h[i] + h[i - 1];
      const double w2 = h[i] + 2.0 * h[i - 1];
      slope[i] = (w1 + w2) / (w1 / secant[i - 1] + w2 / secant[i]);
    }
    slope[0] = hasFirstSlope ? firstSlope : EndSlope(h[0], h[1], secant[0], secant[1]);
    slope[n - 1] = EndSlope(h[n - 2], h[n - 3], secant[n - 2], secant[n - 3]);
  }

  // Defined on [x[0], x[count - 1]].
  constexpr double Evaluate(double at) const
  {
    int k = 0;
    while (k + 2 < count && at > x[k + 1])
      ++k;
    const double h = x[k + 1] - x[k];
    const double t = (at - x[k]) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return y[k] * (2.0 * t3 - 3.0 * t2 + 1.0) + h * slope[k] * (t3 - 2.0 * t2 + t)
      + y[k + 1] * (-2.0 * t3 + 3.0 * t2) + h * slope[k + 1] * (t3 - t2);
  }
};

constexpr TubeCurve MakeHeader(int index)
{
  TubeCurve curve{};
  curve.mLowestInput = kLowestInput;
  curve.mHighestInput = kHighestInput;
  curve.mPointsPerVolt = kPointsPerVolt;
  curve.mNumPoints = kTubeCurvePoints;
  curve.mInputCutoff = kInputCutoffs[index];
  return curve;
}

constexpr std::array<TubeCurve, kNumTubeCurves> BuildTubeCurves()
{
  std::array<TubeCurve, kNumTubeCurves> curves{MakeHeader(0), MakeHeader(1)};

  const MonotoneCubic table0(kTable0Knots, kNumKnots, false, 0.0);

  Knot differenceKnots[kNumTable1Knots + 1] = {{kPartingPoint, 0.0}};
  for (int i = 0; i < kNumTable1Knots; ++i)
  {
    const int point = kTable1Knots[i].point;
    double base = 0.0;
    for (const Knot& knot : kTable0Knots)
      if (knot.point == point)
        base = knot.value;
    differenceKnots[i + 1] = {point, kTable1Knots[i].value - base};
  }
  const MonotoneCubic difference(differenceKnots, kNumTable1Knots + 1, true, 0.0);

  for (int i = 0; i < kTubeCurvePoints; ++i)
  {
    const double value0 = table0.Evaluate(i);
    const double value1 = i <= kPartingPoint ? value0 : value0 + difference.Evaluate(i);
    curves[0].mPoints[i] = static_cast<float>(value0);
    curves[1].mPoints[i] = static_cast<float>(value1);
  }

  // The measured values themselves, free of the rounding of the sums above.
  for (const Knot& knot : kTable0Knots)
  {
    curves[0].mPoints[knot.point] = static_cast<float>(knot.value);
    if (knot.point <= kPartingPoint)
      curves[1].mPoints[knot.point] = static_cast<float>(knot.value);
  }
  for (const Knot& knot : kTable1Knots)
    curves[1].mPoints[knot.point] = static_cast<float>(knot.value);
  return curves;
}

} // namespace

constinit const std::array<TubeCurve, kNumTubeCurves> kTubeCurves = BuildTubeCurves();

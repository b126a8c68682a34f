/*
 * Checks the two tube transfer tables in kTubeCurves and the LookupTubeCurve reader against fixed
 * expectations. Both tables span -5 to 5 V of grid input at 200 points per volt, and they must hit
 * measured plate voltages exactly. They must fall strictly and without kinks, and they must agree
 * up to about -1.4 V and separate above it. The lookup must hold its end points for out-of-range
 * or NaN input and interpolate linearly in between. Each test reads the shared constant tables
 * only, so the tests do not depend on one another.
 */
#include "dsp/TubeCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One measured point: grid volts, its table index, and the float each table must hold there,
// compared bit for bit.
struct Row
{
  double volts;
  // Index is (volts + 5) * 200, e.g. -2.2 V gives 2.8 * 200 = 560.
  int point;
  float table0;
  float table1;
};

// Measured plate voltages at whole and telling grid voltages.
const Row kRows[] = {
  {-5.0, 0, 338.497f, 338.497f},
  {-4.0, 200, 328.772f, 328.772f},
  {-3.0, 400, 298.428f, 298.428f},
  {-2.2, 560, 259.486f, 259.486f},
  {-2.0, 600, 248.181f, 248.181f},
  {-1.0, 800, 184.768f, 184.941f},
  {0.0, 1000, 133.596f, 142.276f},
  {1.0, 1200, 120.676f, 131.612f},
  {2.0, 1400, 114.968f, 126.427f},
  {5.0, 2000, 106.654f, 118.529f},
};

// Same mapping: -1.4 V gives 3.6 * 200 = 720 and -1.35 V gives 730. Points 721 to 729 are checked
// by neither loop.
constexpr int kPointAtMinus1_4V = 720;
constexpr int kPointAtMinus1_35V = 730;

} // namespace

TEST(TubeCurvesTest, BothSpanMinusFiveToFiveVoltsAt200PointsPerVolt)
{
  // Expected mInputCutoff per table, indexed by t and compared exactly.
  const float cutoffs[] = {18264.863f, 4424.043f};
  for (int t = 0; t < kNumTubeCurves; ++t)
  {
    const TubeCurve& curve = kTubeCurves[t];
    EXPECT_EQ(curve.mLowestInput, -5.0f);
    EXPECT_EQ(curve.mHighestInput, 5.0f);
    EXPECT_EQ(curve.mPointsPerVolt, 200.0f);
    // A 10 V span at 200 points per volt gives 2000 intervals, plus one point so both ends are
    // stored.
    EXPECT_EQ(curve.mNumPoints, 2001);
    EXPECT_EQ(curve.mInputCutoff, cutoffs[t]);
  }
}

TEST(TubeCurvesTest, PassThroughEveryMeasuredRow)
{
  for (const Row& row : kRows)
  {
    // lround absorbs rounding of the double product, e.g. (-2.2 + 5) * 200 need not be exactly
    // 560.
    EXPECT_EQ(std::lround((row.volts + 5.0) * 200.0), row.point);
    EXPECT_EQ(kTubeCurves[0].mPoints[row.point], row.table0) << row.volts << " V, table 0";
    EXPECT_EQ(kTubeCurves[1].mPoints[row.point], row.table1) << row.volts << " V, table 1";
  }
}

TEST(TubeCurvesTest, FallStrictlyAndSmoothly)
{
  for (int t = 0; t < kNumTubeCurves; ++t)
  {
    const float* p = kTubeCurves[t].mPoints;
    // ASSERT ends the test at the first offending point instead of reporting up to 2000 of them.
    for (int i = 0; i + 1 < kTubeCurvePoints; ++i)
      ASSERT_LT(p[i + 1], p[i]) << "table " << t << ", point " << i;
    // No kinks: a slope jump of 2 V/V between neighbouring intervals would show as 0.01 here.
    for (int i = 1; i + 1 < kTubeCurvePoints; ++i)
      ASSERT_LT(std::abs(p[i + 1] - 2.0 * p[i] + p[i - 1]), 0.005) << "table " << t << ", point " << i;
  }
}

TEST(TubeCurvesTest, AgreeBelowAboutMinus1_4VoltsAndPartAbove)
{
  // Within 0.01 up to -1.4 V. From -1.35 V on, table 1 lies more than 0.01 above table 0, e.g.
  // 184.941 against 184.768 at -1.0 V.
  for (int i = 0; i <= kPointAtMinus1_4V; ++i)
    ASSERT_LE(std::abs(kTubeCurves[1].mPoints[i] - kTubeCurves[0].mPoints[i]), 0.01f) << "point " << i;
  for (int i = kPointAtMinus1_35V; i < kTubeCurvePoints; ++i)
    ASSERT_GT(kTubeCurves[1].mPoints[i] - kTubeCurves[0].mPoints[i], 0.01f) << "point " << i;
}

TEST(TubeCurvesTest, LookupHoldsTheEndsAndInterpolatesBetweenPoints)
{
  // NaN input must hold the first point, as the case for table 1 expects.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    int table;
    double u;
    double expected;
  };
  // Inputs below -5 V, down to -1e300, and NaN give the first point. Inputs at or above 5 V give
  // the last. Grid voltages on a point return that stored float exactly.
  const Case cases[] = {
    {0, -5.5, 338.497f},  {1, -5.5, 338.497f},  {0, -1e300, 338.497f}, {1, nan, 338.497f},
    {0, 5.0, 106.654f},   {0, 7.0, 106.654f},   {1, 5.0, 118.529f},    {1, 1e300, 118.529f},
    {0, -2.2, 259.486f},  {1, -2.2, 259.486f},  {0, 0.0, 133.596f},    {1, 0.0, 142.276f},
    {0, -1.0, 184.768f},  {1, 2.0, 126.427f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LookupTubeCurve(kTubeCurves[c.table], c.u), c.expected) << "table " << c.table << " at " << c.u;

  // Halfway between two points gives their mean.
  for (int t = 0; t < kNumTubeCurves; ++t)
  {
    const float* p = kTubeCurves[t].mPoints;
    // 0 and 1999 are the first and last intervals, and 1000 starts at 0 V.
    for (int i : {0, 559, 1000, 1999})
    {
      // Midpoint of interval i, e.g. i = 1000 gives 0.0025 V.
      const double u = -5.0 + (i + 0.5) / 200.0;
      // A tolerance rather than equality, since u maps back to i + 0.5 only up to double rounding.
      EXPECT_NEAR(LookupTubeCurve(kTubeCurves[t], u), 0.5 * (static_cast<double>(p[i]) + p[i + 1]), 1e-9) << "table " << t << ", point " << i;
    }
  }
}

TEST(TubeCurvesTest, PositionsJustBelowTheFirstPointExtrapolateFromTheFirstTwo)
{
  const TubeCurve& curve = kTubeCurves[0];
  const double p0 = curve.mPoints[0];
  const double p1 = curve.mPoints[1];
  // (-5.004 + 5) * 200 = -0.8, one step short of a whole point below the first.
  const double pos = (-5.004 - curve.mLowestInput) * curve.mPointsPerVolt;
  ASSERT_GT(pos, -1.0);
  ASSERT_LT(pos, 0.0);
  const double value = LookupTubeCurve(curve, -5.004);
  // With pos = -0.8 this is 1.8 * p0 - 0.8 * p1. Because the table falls (p1 < p0), the value
  // rises above p0.
  EXPECT_NEAR(value, p0 * (1.0 - pos) + p1 * pos, 1e-12);
  EXPECT_GT(value, p0);
  // From a position of -1 down, the first point holds.
  EXPECT_EQ(LookupTubeCurve(curve, -5.01), p0);
  // -5.01 V gives a position of -2 and -6.0 V gives -200, both past -1.
  EXPECT_EQ(LookupTubeCurve(curve, -6.0), p0);
}

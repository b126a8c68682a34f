#pragma once

#include <array>

constexpr int kTubeCurvePoints = 2001;
constexpr int kNumTubeCurves = 2;

// One constant transfer table of a triode stage: plate volts over grid volts, sampled evenly.
struct TubeCurve
{
  float mLowestInput;   // volts
  float mHighestInput;  // volts
  float mPointsPerVolt;
  int mNumPoints;
  float mInputCutoff;   // Hz, the low-pass in front of the grid
  float mPoints[kTubeCurvePoints];
};

// Both span -5 V to +5 V at 200 points per volt and fall strictly as the grid voltage rises.
extern const std::array<TubeCurve, kNumTubeCurves> kTubeCurves;

// Linear interpolation between the two points around u. Inputs beyond the table hold its end
// points; positions between -1 and 0 interpolate from the first two points, as the truncation
// toward zero puts them on the first interval.
inline double LookupTubeCurve(const TubeCurve& curve, double u)
{
  const double pos = (u - curve.mLowestInput) * curve.mPointsPerVolt;
  // Compared before the conversion to int, so that far-out or non-finite inputs cannot overflow it.
  if (!(pos > -1.0))
    return curve.mPoints[0];
  if (pos >= static_cast<double>(curve.mNumPoints - 1))
    return curve.mPoints[curve.mNumPoints - 1];
  const int i = static_cast<int>(pos);
  const double frac = pos - i;
  return curve.mPoints[i] * (1.0 - frac) + curve.mPoints[i + 1] * frac;
}

/*
 * Turns one row of plain parameter values into the setter calls the engine takes, so that tests
 * can drive the engine directly and compare it with the module. Each value index maps to exactly
 * one setter.
 */
#include "tests/modules/EngineHandOver.h"
#include "math/PortableMath.h"

#include "dsp/ChannelStrip.h"
#include "math/LevelMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// A linear range's normalised value.
double Normalised(double value, double min, double max)
{
  // Clamped to 0..1. For example, a threshold of -30 dB in -60..0 gives 0.5.
  return std::clamp((value - min) / (max - min), 0.0, 1.0);
}

// A power-curve range's normalised value: the 1/exponent-th power of the linear one.
double NormalisedPowCurve(double value, double min, double max, double exponent)
{
  // With exponent 2 this is a square root: a drive of 25 in 0..100 gives sqrt(0.25) = 0.5.
  return std::clamp(PortableMath::Pow((value - min) / (max - min), 1.0 / exponent), 0.0, 1.0);
}
} // namespace

void HandOverToEngine(ChannelStrip& engine, const double (&v)[kParameterCount])
{
  engine.SetInputGain(DbToLinear(v[0]));
  // Switch values count as on from 0.5 upward, so 0.5 itself turns a switch on.
  engine.SetInputPad(v[1] >= 0.5);
  engine.SetPhaseReverse(v[2] >= 0.5);
  engine.SetDriveLevel(NormalisedPowCurve(v[3], 0.0, 100.0, 2.0));
  engine.SetDriveMix(Normalised(v[4], 0.0, 100.0));
  engine.SetDriveEnabled(v[5] >= 0.5);
  engine.SetBassBoost(v[6] >= 0.5);
  engine.SetHighPassFreq(v[7]);
  engine.SetLowPassFreq(v[8]);
  engine.SetTransientEnabled(v[9] >= 0.5);
  engine.SetEqLowFreq(v[10]);
  engine.SetEqLowGain(v[11]);
  engine.SetEqMidFreq(v[12]);
  engine.SetEqMidGain(v[13]);
  engine.SetEqMidQ(v[14]);
  engine.SetEqHighFreq(v[15]);
  engine.SetEqHighGain(v[16]);
  engine.SetEqEnabled(v[17] >= 0.5);
  engine.SetCompThreshold(Normalised(v[18], -60.0, 0.0));
  engine.SetCompRatio(Normalised(v[19], 1.0, 20.0));
  engine.SetCompOutGain(v[20]);
  engine.SetCompMix(Normalised(v[21], 0.0, 100.0));
  engine.SetCompEnabled(v[22] >= 0.5);
  engine.SetOutputGain(DbToLinear(v[23]));
}

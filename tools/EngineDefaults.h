#pragma once

#include "dsp/ChannelStrip.h"

// The values the plug-in hands the engine for its default preset, for programs that drive the
// engine without the plug-in around it (tests, benchmarks, the engine demo).
inline void ApplyEngineDefaults(ChannelStrip& strip)
{
  strip.SetInputGain(1.0);
  strip.SetDriveLevel(1.0);
  strip.SetDriveMix(0.5);
  strip.SetHighPassFreq(20.0);
  strip.SetLowPassFreq(20000.0);
  strip.SetEqLowFreq(100.0);
  strip.SetEqLowGain(0.0);
  strip.SetEqMidFreq(1200.0);
  strip.SetEqMidGain(0.0);
  strip.SetEqMidQ(1.0);
  strip.SetEqHighFreq(7500.0);
  strip.SetEqHighGain(0.0);
  strip.SetCompThreshold(0.5);
  strip.SetCompRatio(3.0 / 19.0);
  strip.SetCompOutGain(0.0);
  strip.SetCompMix(1.0);
  strip.SetOutputGain(1.0);
}

#pragma once

// Shared set-up for the engine's tests: the plug-in's default settings, every stage switched on,
// test signals, and running a signal through the engine in blocks of given sizes.

#include "dsp/ChannelStrip.h"
#include "plugin/EngineParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

namespace StripTest {

// Every switchable stage on, with settings that make each of them audible.
inline void EnableEverything(ChannelStrip& strip)
{
  strip.SetInputPad(true);
  strip.SetPhaseReverse(true);
  strip.SetInputGain(6.0);
  strip.SetDriveEnabled(true);
  strip.SetDriveLevel(0.4);
  strip.SetDriveMix(0.7);
  strip.SetBassBoost(true);
  strip.SetTransientEnabled(true);
  strip.SetEqEnabled(true);
  strip.SetEqLowGain(4.0);
  strip.SetEqMidGain(-3.0);
  strip.SetEqHighGain(2.5);
  strip.SetCompEnabled(true);
  strip.SetCompThreshold(0.6);
  strip.SetCompRatio(0.5);
  strip.SetCompOutGain(3.0);
}

enum class ESwitches
{
  AllOn,     // every stage keeps running
  TakeTurns, // each stage's switch goes off now and then, each on its own period
};

// Every setter once, with values across the parameters' ranges that move with the step.
inline void ChangeEverySetting(ChannelStrip& strip, int step, ESwitches switches)
{
  const bool allOn = switches == ESwitches::AllOn;
  const double t = (step % 29) / 28.0;
  strip.SetInputGain(0.25 + t);
  strip.SetInputPad(step % 3 == 0);
  strip.SetPhaseReverse(step % 2 == 0);
  strip.SetDriveLevel(t);
  strip.SetDriveMix(1.0 - t);
  strip.SetDriveEnabled(allOn || step % 5 != 0);
  strip.SetBassBoost(allOn || step % 7 != 0);
  strip.SetHighPassFreq(20.0 + 230.0 * t);
  strip.SetLowPassFreq(7000.0 + 13000.0 * t);
  strip.SetTransientEnabled(allOn || step % 4 != 0);
  strip.SetEqLowFreq(30.0 + 420.0 * t);
  strip.SetEqLowGain(-17.0 + 34.0 * t);
  strip.SetEqMidFreq(400.0 + 2600.0 * t);
  strip.SetEqMidGain(20.0 - 40.0 * t);
  strip.SetEqMidQ(0.1 + 3.4 * t);
  strip.SetEqHighFreq(1500.0 + 14500.0 * t);
  strip.SetEqHighGain(-17.0 + 34.0 * t);
  strip.SetEqEnabled(allOn || step % 6 != 0);
  strip.SetCompThreshold(t);
  strip.SetCompRatio(1.0 - t);
  strip.SetCompOutGain(-12.0 + 24.0 * t);
  strip.SetCompMix(t);
  strip.SetCompEnabled(allOn || step % 8 != 0);
  strip.SetOutputGain(1.5 - t);
}

// A strip on the heap (its members are large), with the defaults handed over and reset.
inline std::unique_ptr<ChannelStrip> MakeStrip(int sampleRate, void (*configure)(ChannelStrip&) = nullptr)
{
  auto strip = std::make_unique<ChannelStrip>();
  ApplyParameterDefaultsToEngine(*strip);
  if (configure)
    configure(*strip);
  strip->Reset(sampleRate);
  return strip;
}

struct Stereo
{
  std::vector<double> left;
  std::vector<double> right;

  int Frames() const { return static_cast<int>(left.size()); }
};

// Plucked bass notes on the left, a different tone with a little noise on the right.
inline Stereo BassSignal(int nFrames, int sampleRate)
{
  Stereo s;
  s.left.resize(nFrames);
  s.right.resize(nFrames);
  std::uint32_t state = 12345u;
  const int note = sampleRate / 5;
  for (int i = 0; i < nFrames; ++i)
  {
    state = state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    const double t = static_cast<double>(i % note) / sampleRate;
    s.left[i] = 0.9 * std::exp(-5.0 * t) * std::sin(2.0 * std::numbers::pi * 55.0 * t);
    s.right[i] = 0.6 * std::sin(2.0 * std::numbers::pi * 82.41 * i / sampleRate + 0.3) + 0.02 * noise;
  }
  return s;
}

// Runs the signal through the strip in place, in blocks whose sizes cycle through the list.
inline void ProcessInBlocks(ChannelStrip& strip, Stereo& signal, std::initializer_list<int> sizes, int begin = 0,
                            int end = -1)
{
  if (end < 0)
    end = signal.Frames();
  const std::vector<int> cycle(sizes);
  std::size_t next = 0;
  for (int offset = begin; offset < end;)
  {
    const int frames = std::min(cycle[next++ % cycle.size()], end - offset);
    double* channels[2] = {signal.left.data() + offset, signal.right.data() + offset};
    strip.SetNumChannels(2);
    strip.Process(channels, frames);
    offset += frames;
  }
}

inline bool SameBits(double a, double b)
{
  return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// Index of the first sample whose bits differ, or -1.
inline int FirstDifference(const std::vector<double>& a, const std::vector<double>& b)
{
  if (a.size() != b.size())
    return 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameBits(a[i], b[i]))
      return static_cast<int>(i);
  return -1;
}

} // namespace StripTest

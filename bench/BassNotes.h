#pragma once

#include <cmath>
#include <numbers>

// Plucked bass notes (55 Hz, six a second) with a little noise, one stereo frame at a time, so that
// envelopes and gain computers see rising and falling levels. The same sequence on every run, so
// that benchmarks of different builds see the same programme.
class BassNotes
{
public:
  explicit BassNotes(int rate) : mRate(rate), mNoteFrames(rate / 6) {}

  void Next(double& left, double& right)
  {
    mNoise = mNoise * 1664525u + 1013904223u;
    const double noise = static_cast<double>(mNoise >> 8) / 8388608.0 - 1.0;
    const double t = static_cast<double>(mFrame % mNoteFrames) / mRate;
    const double tone = 0.8 * std::exp(-6.0 * t) * std::sin(2.0 * std::numbers::pi * 55.0 * t);
    left = tone + 0.01 * noise;
    right = 0.9 * tone - 0.01 * noise;
    ++mFrame;
  }

private:
  int mRate;
  int mNoteFrames;
  unsigned mNoise = 1u;
  int mFrame = 0;
};

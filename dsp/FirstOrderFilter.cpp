#include "dsp/FirstOrderFilter.h"

#include <cmath>

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

void FirstOrderFilter::Process(double* frames, int nFrames)
{
  for (int i = 0; i < nFrames; ++i)
  {
    for (int ch = 0; ch < 2; ++ch)
    {
      const double x = frames[2 * i + ch] + kDenormalOffset;
      const double y = c0 * x + c1 * x1[ch] + c2 * y1[ch];
      x1[ch] = x;
      y1[ch] = y;
      frames[2 * i + ch] = y;
    }
  }
}

double OnePolePole(double frequencyHz, double sampleRate)
{
  const float ratio = static_cast<float>(frequencyHz) / static_cast<float>(sampleRate);
  return std::exp(-kTwoPi * static_cast<double>(ratio));
}

void DesignOnePoleLowPass(FirstOrderFilter& filter, double frequencyHz, double sampleRate)
{
  const double p = OnePolePole(frequencyHz, sampleRate);
  filter.SetCoefficients(1.0 - p, 0.0, p);
}

void DesignOnePoleHighPass(FirstOrderFilter& filter, double frequencyHz, double sampleRate)
{
  const double p = OnePolePole(frequencyHz, sampleRate);
  filter.SetCoefficients((1.0 + p) / 2.0, -(1.0 + p) / 2.0, p);
}

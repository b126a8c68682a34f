#include "dsp/FirstOrderFilter.h"
#include "math/PortableMath.h"

#include <cmath>
#include <numbers>

// The state lives in locals while the loop runs (the samples could alias the members, which
// would force a reload per sample), and both channels run in one two-lane vector: each lane meets
// exactly the scalar operations, so the result is bit-identical.
void FirstOrderFilter::Process(double* frames, int nFrames)
{
  typedef double Lanes __attribute__((vector_size(16)));
  const Lanes k0 = {c0, c0};
  const Lanes k1 = {c1, c1};
  const Lanes k2 = {c2, c2};
  const Lanes offset = {kDenormalOffset, kDenormalOffset};
  Lanes previousIn = {x1[0], x1[1]};
  Lanes previousOut = {y1[0], y1[1]};
  for (int i = 0; i < nFrames; ++i)
  {
    const Lanes x = Lanes{frames[2 * i], frames[2 * i + 1]} + offset;
    const Lanes y = k0 * x + k1 * previousIn + k2 * previousOut;
    previousIn = x;
    previousOut = y;
    frames[2 * i] = y[0];
    frames[2 * i + 1] = y[1];
  }
  x1[0] = previousIn[0];
  x1[1] = previousIn[1];
  y1[0] = previousOut[0];
  y1[1] = previousOut[1];
  ClearStateIfNotFinite();
}

double OnePolePole(double frequencyHz, double sampleRate)
{
  const float ratio = static_cast<float>(frequencyHz) / static_cast<float>(sampleRate);
  return PortableMath::Exp(-(2.0 * std::numbers::pi) * static_cast<double>(ratio));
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

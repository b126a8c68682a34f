/*
 * Interleaved stereo helpers for the oversampling pipeline: the raised rate clamped to int, the
 * base Nyquist as a fraction of it, zero-order-hold upsampling, dry/wet mixing (one mix per slice
 * or per base frame), and decimation keeping each group's first frame.
 */
#include "dsp/OversamplingPipeline.h"

#include <limits>

int OversampledRateAsInt(int sampleRate, int factor)
{
  const long long rate = OversampledRate(sampleRate, factor);
  // The 64-bit product can pass the int range (48000 x 50000 = 2.4e9), so it saturates.
  if (rate > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (rate < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  return static_cast<int>(rate);
}

double OversamplingCutoff(int sampleRate, int factor)
{
  // For 48000 Hz at factor 4: 24000 / 192000 = 0.125.
  return (sampleRate * 0.5) / static_cast<double>(OversampledRate(sampleRate, factor));
}

void UpsampleByRepetition(const double* frames, int nFrames, int factor, double* out)
{
  for (int i = 0; i < nFrames; ++i)
  {
    const double left = frames[2 * i];
    const double right = frames[2 * i + 1];
    // Base frame i fills oversampled frames i x factor onward.
    double* group = out + 2 * i * factor;
    for (int k = 0; k < factor; ++k)
    {
      group[2 * k] = left;
      group[2 * k + 1] = right;
    }
  }
}

void MixWithDry(double* frames, const double* dryFrames, int nFrames, double mix)
{
  const double dry = 1.0 - mix;
  const int samples = 2 * nFrames;
  for (int i = 0; i < samples; ++i)
    frames[i] = frames[i] * mix + dryFrames[i] * dry;
}

void MixWithDryPerFrame(double* frames, const double* dryFrames, int nBaseFrames, int factor, const double* mixes)
{
  // All 2 x factor samples of a base frame's group share mixes[i].
  const int samplesPerFrame = 2 * factor;
  for (int i = 0; i < nBaseFrames; ++i)
  {
    const double mix = mixes[i];
    const double dry = 1.0 - mix;
    double* group = frames + i * samplesPerFrame;
    const double* dryGroup = dryFrames + i * samplesPerFrame;
    for (int k = 0; k < samplesPerFrame; ++k)
      group[k] = group[k] * mix + dryGroup[k] * dry;
  }
}

void DecimateByFirstFrame(const double* work, int nFrames, int factor, double* frames)
{
  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] = work[2 * i * factor];
    frames[2 * i + 1] = work[2 * i * factor + 1];
  }
}

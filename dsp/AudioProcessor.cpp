#include "dsp/AudioProcessor.h"

#include <algorithm>
#include <cstring>

AudioProcessor::AudioProcessor() = default;

void AudioProcessor::SetOversampling(int factor)
{
  mOversampling = std::max(factor, 1);
  DesignLowPasses();
  Prepare();
}

void AudioProcessor::SetMix(double mix)
{
  mMix = mix;
}

void AudioProcessor::ResetFilters()
{
  DesignLowPasses();
}

void AudioProcessor::SetSampleRate(int sampleRate)
{
  mSampleRate = sampleRate;
}

// The base rate's Nyquist frequency as a fraction of the oversampled rate (0.5 / factor). At
// factor 1 the design is made as well but never used.
void AudioProcessor::DesignLowPasses()
{
  // The product is formed in integers first; 64 bits keep it exact for any rate and factor.
  const long long oversampledRate = static_cast<long long>(mSampleRate) * mOversampling;
  const double cutoff = (mSampleRate * 0.5) / static_cast<double>(oversampledRate);
  mAntiImagingFilter.Setup(cutoff);
  mAntiAliasingFilter.Setup(cutoff);
}

void AudioProcessor::ProcessFrames(double* frames, int nFrames)
{
  // A factor above the buffers' capacity leaves no room for a single frame: the frames pass
  // unchanged rather than the loop never advancing.
  const int maxFrames = kProcessorBufferFrames / mOversampling;
  if (maxFrames < 1)
    return;
  while (nFrames > 0)
  {
    const int slice = std::min(nFrames, maxFrames);
    ProcessSlice(frames, slice);
    frames += 2 * slice;
    nFrames -= slice;
  }
}

void AudioProcessor::TouchBuffers(int maxFrames)
{
  const int factor = mOversampling;
  const int frames = std::clamp(maxFrames, 0, kProcessorBufferFrames / factor);
  // Below factor 2 only the dry copy is used, at the base rate.
  const std::size_t bytes = sizeof(double) * 2 * static_cast<std::size_t>(frames) * (factor < 2 ? 1 : factor);
  mDryBuffer.Touch(bytes);
  if (factor >= 2)
    mWorkBuffer.Touch(bytes);
}

void AudioProcessor::ProcessSlice(double* frames, int nFrames)
{
  const double wet = mMix;
  const double dry = 1.0 - wet;
  const int factor = mOversampling;
  const double* dryFrames = mDryBuffer.Get();

  if (factor < 2)
  {
    const int samples = 2 * nFrames;
    std::memcpy(mDryBuffer.Get(), frames, sizeof(double) * samples);
    Process(frames, nFrames);
    for (int i = 0; i < samples; ++i)
      frames[i] = frames[i] * wet + dryFrames[i] * dry;
    return;
  }

  const int n = nFrames * factor;
  const int samples = 2 * n;
  double* work = mWorkBuffer.Get();
  for (int i = 0; i < nFrames; ++i)
  {
    const double left = frames[2 * i];
    const double right = frames[2 * i + 1];
    double* out = work + 2 * i * factor;
    for (int k = 0; k < factor; ++k)
    {
      out[2 * k] = left;
      out[2 * k + 1] = right;
    }
  }
  mAntiImagingFilter.Process(work, n);
  std::memcpy(mDryBuffer.Get(), work, sizeof(double) * samples);
  Process(work, n);
  for (int i = 0; i < samples; ++i)
    work[i] = work[i] * wet + dryFrames[i] * dry;
  mAntiAliasingFilter.Process(work, n);
  for (int i = 0; i < nFrames; ++i)
  {
    frames[2 * i] = work[2 * i * factor];
    frames[2 * i + 1] = work[2 * i * factor + 1];
  }
}
